#include "db/Query.h"

#include "db/Database.h"
#include "db/DbError.h"

#include <QSqlError>
#include <QSqlRecord>

namespace pelmora::db {

Query::Query(Database& db, const QString& sql) : m_db(db), m_query(db.connection()), m_sql(sql)
{
    m_query.setForwardOnly(true);
}

Query& Query::bind(const QString& placeholder, const QVariant& value)
{
    const QVariant stored = m_db.dialect().toDb(value);
    for (auto& [name, bound] : m_values) {
        if (name == placeholder) {
            bound = stored;
            return *this;
        }
    }
    m_values.append({placeholder, stored});
    return *this;
}

Query& Query::bindNull(const QString& placeholder)
{
    return bind(placeholder, QVariant());
}

Query& Query::exec()
{
    // A statement without values runs as it is (PostgreSQL cannot prepare DDL); every statement
    // with values is prepared and the values are bound.
    bool ok = false;
    if (m_values.isEmpty()) {
        ok = m_query.exec(m_sql);
    } else {
        if (!m_prepared && !m_query.prepare(m_sql))
            throw DbError(QStringLiteral("prepare statement"), m_query.lastError().text(), m_sql);
        m_prepared = true;
        for (const auto& [name, value] : std::as_const(m_values))
            m_query.bindValue(name, value);
        ok = m_query.exec();
    }
    if (!ok)
        throw DbError(QStringLiteral("run statement"), m_query.lastError().text(), m_sql);
    return *this;
}

qint64 Query::execBatch(const QList<Values>& rows)
{
    qint64 changed = 0;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        for (const auto& [name, value] : rows[row])
            bind(name, value);
        try {
            exec();
        } catch (const DbError& error) {
            throw DbError(QStringLiteral("run statement for row %1 of %2").arg(row + 1).arg(rows.size()), error.driverText(), m_sql);
        }
        changed += qMax<qint64>(0, rowsAffected());
    }
    return changed;
}

bool Query::next()
{
    return m_query.next();
}

std::optional<QVariant> Query::scalar()
{
    if (!m_query.isActive())
        exec();
    if (!m_query.next() || m_query.isNull(0))
        return std::nullopt;
    return m_query.value(0);
}

QVariant Query::value(int column) const
{
    return m_query.value(column);
}

QVariant Query::value(const QString& column) const
{
    const int index = m_query.record().indexOf(column);
    if (index < 0)
        throw DbError(QStringLiteral("read column %1").arg(column), QStringLiteral("no such column in the result"), m_sql);
    return m_query.value(index);
}

bool Query::isNull(int column) const
{
    return m_query.isNull(column);
}

bool Query::isNull(const QString& column) const
{
    return value(column).isNull();
}

std::optional<qint64> Query::optInt64(int column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<qint64> Query::optInt64(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<double> Query::optReal(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

qint64 Query::rowsAffected() const
{
    return m_query.numRowsAffected();
}

QDate Query::toDate(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QDateTime Query::toDateTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    QString text = value.toString().trimmed();
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    for (const char* format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime parsed = QDateTime::fromString(text.left(int(qstrlen(format))), QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

qint64 execute(Database& db, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values)
{
    Query q(db, sql);
    for (const auto& [name, value] : values)
        q.bind(name, value);
    q.exec();
    return q.rowsAffected();
}

} // namespace pelmora::db
