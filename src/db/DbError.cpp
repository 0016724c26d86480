#include "db/DbError.h"

namespace pelmora::db {

DbError::DbError(QString operation, QString driverText, QString sql)
    : std::runtime_error((operation + QStringLiteral(": ") + driverText).toStdString()),
      m_operation(std::move(operation)), m_driverText(std::move(driverText)), m_sql(std::move(sql))
{
}

bool DbError::isUniqueViolation() const
{
    // SQLite: "UNIQUE constraint failed"; PostgreSQL: SQLSTATE 23505 "duplicate key value".
    return m_driverText.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)
           || m_driverText.contains(QLatin1String("duplicate key value"), Qt::CaseInsensitive)
           || m_driverText.contains(QLatin1String("23505"));
}

bool DbError::isForeignKeyViolation() const
{
    return m_driverText.contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive)
           || m_driverText.contains(QLatin1String("violates foreign key constraint"), Qt::CaseInsensitive)
           || m_driverText.contains(QLatin1String("23503"));
}

QString DbError::logText() const
{
    // Driver texts may run over several lines (PostgreSQL adds hints); the log gets one.
    QString text = m_operation + QStringLiteral(": ") + m_driverText.simplified();
    if (!m_sql.isEmpty())
        text += QStringLiteral(" [SQL: ") + m_sql.simplified() + QLatin1Char(']');
    return text;
}

} // namespace pelmora::db
