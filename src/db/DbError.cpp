/*
 * Carries a failed database operation as an exception and sorts it by searching the driver's text,
 * as no separate error code is kept. The texts for messages and for the log both pass through
 * driverLines(), so a change there alters both.
 */
#include "db/DbError.h"

#include "db/LosslessText.h"

#include <cstring>

namespace pelmora::db {

// The base class is initialised before the members, so its text is built from the parameters
// before they are moved from.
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
    // SQLite's wording, PostgreSQL's English wording, then its SQLSTATE, which doesn't depend on
    // the language of the server's messages.
    return m_driverText.contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive)
           || m_driverText.contains(QLatin1String("violates foreign key constraint"), Qt::CaseInsensitive)
           || m_driverText.contains(QLatin1String("23503"));
}

QStringList DbError::driverLines() const
{
    QStringList lines;
    for (const QString& line : m_driverText.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << escapedName(line.trimmed());
    }
    return lines;
}

QString DbError::logText() const
{
    // The log gets one line, each line's own blanks kept (a quoted path's).
    QString text = m_operation + QStringLiteral(": ") + driverLines().join(QLatin1Char(' '));
    // simplified() folds the line breaks of a multi-line statement into single blanks.
    if (!m_sql.isEmpty())
        text += QStringLiteral(" [SQL: ") + m_sql.simplified() + QLatin1Char(']');
    return escapedName(text);
}

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace pelmora::db
