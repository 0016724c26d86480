#include "db/Query.h"

#include "db/CancellableStatements.h"
#include "db/Database.h"
#include "db/DbError.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlRecord>
#include <utility>

namespace pelmora::db {

namespace {

// Whether a statement run as it is may change what a prepared statement reads (its columns).
bool changesTables(const QString& sql)
{
    const QStringView text = QStringView(sql).trimmed();
    for (const QLatin1StringView word :
         {QLatin1StringView("CREATE"), QLatin1StringView("ALTER"), QLatin1StringView("DROP")}) {
        if (text.startsWith(word, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

Query::Query(Database& db, const QString& sql)
    : m_db(db), m_query(db.connectionForStatement()), m_connectionNumber(db.connectionNumber()), m_sql(sql)
{
    m_query.setForwardOnly(true);
}

Query::~Query()
{
    m_run.end(m_sql);
    m_db.dropStream(this);
    if (mayKeepStatement()) {
        {
            // The driver discards the rows not read as the server sends them.
            const Database::WatchedCall discarding(m_db);
            m_query.finish();
        }
        for (const auto& [name, value] : std::as_const(m_values))
            m_query.bindValue(name, QVariant());
        m_db.keepPrepared(m_sql, std::move(m_query), m_connectionNumber);
        return;
    }
    // PostgreSQL frees a prepared statement with a statement of its own, and the driver discards
    // the rows not read: the statement is released here, inside the watch, not with the members.
    if (m_prepared)
        m_db.freeConnection(this);
    const Database::WatchedCall releasing(m_db);
    const QSqlQuery released = std::move(m_query);
}

bool Query::mayKeepStatement() const
{
    return m_prepared && m_lastRunSucceeded && m_db.keepsPrepared();
}

Query::Query(Query&& other) noexcept
    : m_db(other.m_db), m_query(std::move(other.m_query)), m_connectionNumber(other.m_connectionNumber),
      m_sql(std::move(other.m_sql)), m_values(std::move(other.m_values)), m_valueIndex(std::move(other.m_valueIndex)),
      m_valueCheck(std::move(other.m_valueCheck)), m_prepared(std::exchange(other.m_prepared, false)),
      m_lastRunSucceeded(std::exchange(other.m_lastRunSucceeded, false)), m_joinsAsWritten(other.m_joinsAsWritten),
      m_readAhead(std::exchange(other.m_readAhead, std::nullopt)), m_run(std::exchange(other.m_run, StatementRun())),
      m_layout(std::exchange(other.m_layout, std::nullopt))
{
    m_db.moveStream(&other, this);
}

Query& Query::bind(const QString& placeholder, const QVariant& value)
{
    // Found by name in constant time, so that a statement of many rows' values binds in linear time.
    const QVariant stored = m_db.dialect().toDb(m_valueCheck.checked(m_sql, placeholder, value));
    const auto at = m_valueIndex.constFind(placeholder);
    if (at != m_valueIndex.constEnd()) {
        m_values[*at].second = stored;
    } else {
        m_valueIndex.insert(placeholder, m_values.size());
        m_values.append({placeholder, stored});
    }
    return *this;
}

Query& Query::bindNull(const QString& placeholder)
{
    return bind(placeholder, QVariant());
}

Query& Query::planJoinsAsWritten()
{
    m_joinsAsWritten = true;
    return *this;
}

Query& Query::exec()
{
    m_db.refuseWhileBusy();
    m_db.freeConnection(this);
    m_db.endStream(this);
    m_db.refuseInLostTransaction("run statement", m_sql);
    m_db.useJoinOrder(m_joinsAsWritten ? Database::JoinOrder::AsWritten : Database::JoinOrder::Searched);
    m_readAhead.reset();
    m_layout.reset();
    m_lastRunSucceeded = false;
    m_run.end(m_sql);
    m_run.begin();
    // A statement without values runs as it is on PostgreSQL, which cannot prepare DDL; every other
    // statement is prepared, or takes up the one kept of its text, and the values are bound. SQLite
    // prepares every statement, so that one that writes outside a transaction is known before it
    // runs: it takes its turn among the file's writers, and ends with its turn.
    bool ownTurn = false;
    const auto turnOver = qScopeGuard([&] {
        if (ownTurn)
            m_db.leaveWriters();
    });
    if (m_values.isEmpty() && changesTables(m_sql))
        m_db.freePrepared();
    // Freeing statements, reading another statement's rows or setting the join order may have found
    // the connection lost.
    m_db.refuseLostConnection(QStringLiteral("run statement"), m_sql);
    bool ok = false;
    if (m_values.isEmpty() && m_db.dialect().isPostgres()) {
        ok = runStatement([this] { return m_query.exec(m_sql); });
    } else {
        if (!m_prepared) {
            if (std::optional<QSqlQuery> kept = m_db.takePrepared(m_sql)) {
                m_query = std::move(*kept);
                m_connectionNumber = m_db.connectionNumber();
            } else if (!prepareStatement()) {
                // A statement without values is prepared only to be run at once: its failure is the run's.
                throw DbError(m_values.isEmpty() ? QStringLiteral("run statement")
                                                 : QStringLiteral("prepare statement"),
                              m_db.noteFailedStatement(m_query.lastError().text()), m_sql);
            }
        }
        m_prepared = true;
        for (const auto& [name, value] : std::as_const(m_values))
            m_query.bindValue(name, value);
        ownTurn = m_db.waitForTurnToWrite(m_query, m_sql);
        ok = runStatement([this] { return m_query.exec(); });
    }
    if (!ok)
        throw DbError(QStringLiteral("run statement"), m_db.noteFailedStatement(m_query.lastError().text()), m_sql);
    m_lastRunSucceeded = true;
    // A write that returns rows (RETURNING) ends only after its last row.
    if (ownTurn && m_query.isSelect())
        readRemainingRows();
    if (m_query.isSelect())
        m_db.beginStream(this);
    else
        m_run.end(m_sql);
    return *this;
}

bool Query::prepareStatement()
{
    // PostgreSQL prepares a statement on the server, which may take as long as a run.
    return runStatement([this] { return m_query.prepare(m_sql); });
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
            throw DbError(QStringLiteral("run statement for row %1 of %2").arg(row + 1).arg(rows.size()),
                          error.driverText(), m_sql);
        }
        changed += qMax<qint64>(0, rowsAffected());
    }
    return changed;
}

bool Query::runStatement(const std::function<bool()>& run)
{
    const Database::InUse running(m_db);
    StatementWait* wait = CancellableStatements::current();
    if (!wait || m_db.transactionDepth() > 0)
        return m_run.timed(run);
    // The statement runs on a worker while this thread waits; the connection stays in use by it
    // until the worker has ended.
    const CancellableStatements::Outcome outcome = m_run.timed(
        [&] { return CancellableStatements::runOnWorker(m_db.driverHandle(), m_db.interrupter(), *wait, run); });
    if (!outcome.cancelled)
        return outcome.ok;
    // A statement that finished before the cancel reached it gives up its rows all the same.
    if (outcome.ok)
        m_query.finish();
    m_run.cancelled(m_sql);
    throw StatementCancelled();
}

bool Query::next()
{
    if (m_readAhead)
        return nextReadAhead();
    if (readNext())
        return true;
    m_run.end(m_sql);
    m_db.endStream(this);
    if (m_query.lastError().isValid())
        throw DbError(QStringLiteral("read rows"), m_db.noteFailedStatement(m_query.lastError().text()), m_sql);
    return false;
}

bool Query::readNext()
{
    const Database::InUse running(m_db);
    return m_run.timed([this] { return m_query.next(); });
}

void Query::readRemainingRows()
{
    const Database::InUse running(m_db);
    ReadAhead ahead;
    m_run.timed([&] {
        ahead.record = m_query.record();
        const int columns = ahead.record.count();
        const auto currentRow = [&] {
            QList<QVariant> row;
            row.reserve(columns);
            for (int column = 0; column < columns; ++column)
                row << m_query.value(column);
            return row;
        };
        if (m_query.isValid()) {
            ahead.rows << currentRow();
            ahead.at = 0;
        }
        while (m_query.next())
            ahead.rows << currentRow();
        if (m_query.lastError().isValid())
            ahead.error = m_query.lastError().text();
    });
    if (!ahead.error.isEmpty())
        ahead.error = m_db.noteFailedStatement(ahead.error);
    m_readAhead = std::move(ahead);
}

bool Query::nextReadAhead()
{
    ReadAhead& ahead = *m_readAhead;
    if (ahead.at + 1 < ahead.rows.size()) {
        ++ahead.at;
        return true;
    }
    ahead.at = ahead.rows.size();
    m_run.end(m_sql);
    if (!ahead.error.isEmpty()) {
        m_db.noteFailedStatement(ahead.error);
        throw DbError(QStringLiteral("read rows"), std::exchange(ahead.error, QString()), m_sql);
    }
    return false;
}

std::optional<QVariant> Query::scalar()
{
    if (!m_query.isActive())
        exec();
    if (!next() || isNull(0))
        return std::nullopt;
    return value(0);
}

QVariant Query::value(int column) const
{
    if (m_readAhead)
        return m_readAhead->rows.value(m_readAhead->at).value(column);
    return m_query.value(column);
}

int Query::columnIndex(const QString& column) const
{
    if (!m_layout)
        m_layout = m_readAhead ? m_readAhead->record : m_query.record();
    const int index = m_layout->indexOf(column);
    if (index < 0)
        throw DbError(QStringLiteral("read column %1").arg(column), QStringLiteral("no such column in the result"),
                      m_sql);
    return index;
}

QVariant Query::value(const QString& column) const
{
    return value(columnIndex(column));
}

bool Query::isNull(int column) const
{
    if (m_readAhead)
        return value(column).isNull();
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

std::optional<double> Query::optReal(int column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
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

void Query::finish()
{
    m_run.end(m_sql);
    m_db.endStream(this);
    m_readAhead.reset();
    const Database::InUse discarding(m_db);
    m_query.finish();
}

namespace {

// The digits at [position, position + length) as a number; nothing when one is not a digit.
std::optional<int> digits(const QString& text, qsizetype position, qsizetype length)
{
    if (text.size() < position + length)
        return std::nullopt;
    int number = 0;
    for (qsizetype i = position; i < position + length; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + (c - u'0');
    }
    return number;
}

} // namespace

std::optional<QDateTime> Query::storedDateTime(const QString& text)
{
    // yyyy-MM-dd, then optionally " HH:mm" (or "T"), ":ss" and "." with up to six digits.
    const qsizetype size = text.size();
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    if (!year || !month || !day || text.at(4) != u'-' || text.at(7) != u'-')
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    if (size == 10)
        return date.startOfDay();
    const auto hour = digits(text, 11, 2);
    const auto minute = digits(text, 14, 2);
    if ((text.at(10) != u' ' && text.at(10) != u'T') || !hour || !minute || text.at(13) != u':')
        return std::nullopt;
    int second = 0;
    int millisecond = 0;
    if (size > 16) {
        const auto s = digits(text, 17, 2);
        if (text.at(16) != u':' || !s)
            return std::nullopt;
        second = *s;
        if (size > 19) {
            if (text.at(19) != u'.' || size > 26)
                return std::nullopt;
            int scale = 100;
            for (qsizetype i = 20; i < size; ++i) {
                const auto digit = digits(text, i, 1);
                if (!digit)
                    return std::nullopt;
                millisecond += *digit * scale;
                scale /= 10;
            }
        }
    } else if (size != 16) {
        return std::nullopt;
    }
    const QTime time(*hour, *minute, second, millisecond);
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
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
    // The stored forms are read by position: a list of many thousand dates is read at once.
    if (const std::optional<QDateTime> stored = storedDateTime(value.toString()))
        return *stored;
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
