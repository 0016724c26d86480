#include "db/Database.h"

#include "db/CancellableStatements.h"
#include "db/DbError.h"
#include "db/DriverTransaction.h"
#include "db/Query.h"
#include "db/StatementLog.h"
#include "db/postgres/PostgresSession.h"
#include "db/sqlite/SqliteSession.h"

#include <QAtomicInteger>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace pelmora::db {

namespace {

// Statements kept prepared on a PostgreSQL connection: the lists and lookups of a few screens.
constexpr qsizetype kKeptStatements = 64;

// Why a statement on a server connection that was lost fails, and why its transaction was lost
// where no statement failed: the driver gives no reason of its own.
QString connectionLost()
{
    return QStringLiteral("the connection to the database server was lost");
}

QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("pelmora-%1").arg(++counter);
}

} // namespace

Database::Database(ConnectionSettings settings)
    : m_settings(std::move(settings)), m_dialect(m_settings.engine), m_connectionName(nextConnectionName()),
      m_prepared(m_dialect.isPostgres() ? kKeptStatements : 0)
{
    if (m_dialect.isPostgres())
        m_postgres = std::make_unique<PostgresSession>(*this);
    else
        m_sqlite = std::make_unique<SqliteSession>(*this);
}

Database::~Database()
{
    close();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::open()
{
    if (isOpen())
        return;
    QSqlDatabase handle =
        m_sqlite ? m_sqlite->driverConnection(m_connectionName) : m_postgres->driverConnection(m_connectionName);
    std::optional<QString> failure;
    if (m_postgres)
        failure = m_postgres->open(handle);
    else if (!handle.open())
        failure = handle.lastError().text();
    // Qt's driver lets its statements after connecting fail (but the encoding's) without failing the
    // open: one given up fails it all the same.
    if (failure || !m_givenUp.isEmpty()) {
        const QString text = m_settings.withoutPasswords(m_givenUp.isEmpty() ? *failure : m_givenUp);
        if (m_postgres)
            m_postgres->close();
        handle.close();
        handle = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(QStringLiteral("open database %1").arg(m_settings.displayName()), text);
    }
    // The engine's steps may close the connection again, which needs this copy of it gone.
    handle = QSqlDatabase();
    if (m_sqlite) {
        m_sqlite->prepareOpenedFile();
    } else {
        // A session that cannot be prepared, or a server that is refused, leaves no connection.
        try {
            m_postgres->prepareSession();
        } catch (...) {
            close();
            throw;
        }
    }
    m_transactionDepth = 0;
    m_transactionLoss.clear();
    m_mayBeLost = false;
    m_joinOrder = JoinOrder::Searched;
    ++m_connectionNumber;
}

void Database::create()
{
    if (m_sqlite && !isOpen())
        m_sqlite->createFileWhereMissing();
    open();
}

void Database::removeMade()
{
    close();
    if (m_sqlite)
        m_sqlite->removeMade();
}

void Database::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    // The server frees the kept statements with the session: released once the connection is
    // gone, they send nothing (a lost connection would only answer with an error).
    const std::vector<QSqlQuery> kept = m_prepared.takeAll();
    // Before the connection's socket goes: the watch may shut it down until it is gone.
    if (m_postgres)
        m_postgres->close();
    {
        QSqlDatabase handle = QSqlDatabase::database(m_connectionName, false);
        if (handle.isOpen())
            handle.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    if (m_sqlite)
        m_sqlite->close();
    m_transactionDepth = 0;
    m_streaming = nullptr;
    ++m_connectionNumber;
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlRecord Database::tableColumns(const QString& table)
{
    const QString operation = QStringLiteral("read the columns of %1").arg(table);
    const QSqlDatabase connection = connectionForStatement();
    freeConnection(nullptr);
    refuseLostConnection(operation);
    QSqlRecord columns;
    {
        // The driver reads them with a statement of its own.
        const InUse reading(*this);
        columns = connection.record(table);
    }
    if (!m_givenUp.isEmpty())
        throw DbError(operation, noteFailedStatement({}));
    refuseLostConnection(operation);
    return columns;
}

QVariant Database::driverHandle() const
{
    return isOpen() ? handle().driver()->handle() : QVariant();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

std::function<void()> Database::interrupter() const
{
    return m_postgres ? m_postgres->interrupter() : m_sqlite->interrupter();
}

QDateTime Database::serverNow()
{
    // Read as text on both engines, so that no driver shifts the value by a time zone.
    const QString sql = m_dialect.isPostgres()
                            ? QStringLiteral("SELECT to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS.MS')")
                            : QStringLiteral("SELECT %1").arg(m_dialect.nowExpression());
    Query q(*this, sql);
    q.exec();
    q.next();
    return q.dateTime(0);
}

void Database::setWriterWait(StatementWait* wait)
{
    if (m_sqlite)
        m_sqlite->setWriterWait(wait);
}

void Database::setLockWait(int milliseconds) noexcept
{
    m_lockWaitMs = milliseconds;
    if (m_dialect.isPostgres())
        return;
    // A wait that cannot be changed stays as it was; the statements that follow still run.
    try {
        QSqlQuery q(handle());
        const InUse running(*this);
        q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
    } catch (const DbError&) {
    }
}

QStringList Database::quickCheck()
{
    if (m_dialect.isPostgres())
        return {};
    QStringList problems;
    Query q(*this, QStringLiteral("PRAGMA quick_check(10)"));
    q.exec();
    try {
        while (q.next()) {
            const QString line = q.text(0);
            if (line != QLatin1String("ok"))
                problems << line;
        }
    } catch (const DbError& error) {
        // A check that stops on a page it cannot read has found damage there.
        problems << error.driverText();
    }
    return problems;
}

void Database::execRaw(const QString& sql, const char* operation, const std::function<void(QSqlQuery&)>& read)
{
    freeConnection(nullptr);
    refuseLostConnection(QString::fromLatin1(operation), sql);
    StatementRun run;
    run.begin();
    bool ok = false;
    QString error;
    {
        // The statement's end (the rest of its results) is read as it is released: inside the watch.
        const InUse running(*this);
        QSqlQuery q(handle());
        ok = run.timed([&] { return q.exec(sql); });
        if (ok && read)
            read(q);
        error = q.lastError().text();
    }
    run.end(sql);
    if (!ok)
        throw DbError(QString::fromLatin1(operation), noteFailedStatement(error), sql);
}

void Database::beginOutermost()
{
    refuseWhileBusy();
    m_transactionLoss.clear();
    if (m_sqlite)
        m_sqlite->waitForWritersTurn(QStringLiteral("begin transaction"), m_dialect.beginStatement());
    try {
        execRaw(m_dialect.beginStatement(), "begin transaction");
    } catch (...) {
        leaveWriters();
        throw;
    }
}

void Database::commitOutermost()
{
    bool rolledBack = false;
    const auto commit = [&] {
        execRaw(QStringLiteral("COMMIT"), "commit transaction",
                [&](const QSqlQuery& answer) { rolledBack = CommitAnsweredRollback(answer); });
    };
    if (m_postgres)
        m_postgres->commit(commit);
    else
        commit();
    if (rolledBack)
        throw transactionLost("commit transaction");
}

bool Database::waitForTurnToWrite(const QSqlQuery& statement, const QString& sql)
{
    return m_sqlite && m_transactionDepth == 0 && m_sqlite->waitForTurnToWrite(statement, sql);
}

void Database::leaveWriters()
{
    if (m_sqlite)
        m_sqlite->leaveWriters();
}

QString Database::noteFailedStatement(const QString& driverError)
{
    const QString error = m_givenUp.isEmpty() ? driverError : m_givenUp;
    // SQLite has no connection to lose.
    m_mayBeLost = m_dialect.isPostgres();
    // PostgreSQL may show the failed state only once the statement's last result is read.
    if (m_transactionDepth > 0 && m_transactionLoss.isEmpty()
        && DriverTransactionOf(handle()) != DriverTransaction::Inside)
        m_transactionLoss = error.simplified();
    return error;
}

DriverTransaction Database::driverTransaction() const
{
    refuseWhileBusy();
    return DriverTransactionOf(handle());
}

bool Database::transactionIsLost()
{
    freeConnection(nullptr);
    // A lost connection ends its transaction without a statement failing for it.
    noteLostConnection();
    switch (driverTransaction()) {
    case DriverTransaction::Inside:
        return false;
    case DriverTransaction::Outside:
    case DriverTransaction::Failed:
        return true;
    case DriverTransaction::Unknown:
        // The driver has not yet taken the end of a statement that failed: the failure noted stands.
        return !m_transactionLoss.isEmpty();
    }
    return true;
}

void Database::refuseInLostTransaction(const char* operation, const QString& sql)
{
    if (m_transactionDepth > 0 && transactionIsLost())
        throw transactionLost(operation, sql);
}

bool Database::noteLostConnection()
{
    // SQLite has no connection to lose.
    if (!m_dialect.isPostgres() || isOpen())
        return false;
    noteFailedStatement(connectionLost());
    return true;
}

void Database::refuseLostConnection(const QString& operation, const QString& sql)
{
    if (noteLostConnection())
        throw DbError(operation, connectionLost(), sql);
}

DbError Database::transactionLost(const char* operation, const QString& sql) const
{
    QString text = QStringLiteral("the database rolled the transaction back after an error");
    if (!m_transactionLoss.isEmpty())
        text += QStringLiteral(" (%1)").arg(m_transactionLoss);
    return DbError(QString::fromLatin1(operation), text + QStringLiteral(": nothing of it was written"), sql);
}

void Database::reconnectIfLost()
{
    if (!m_mayBeLost || m_transactionDepth > 0)
        return;
    // Once per failure: a connection that still answers stays; a lost one is opened again. Until
    // the new connection stands and passes the check it stays in doubt, so that the next action
    // tries once more.
    m_mayBeLost = false;
    freeConnection(nullptr);
    if (isOpen() && answers())
        return;
    close();
    m_mayBeLost = true;
    try {
        open();
        if (m_reconnectCheck)
            m_reconnectCheck(*this);
    } catch (const DbError& error) {
        close();
        m_mayBeLost = true;
        logReconnect(m_settings.displayName(), false, error.driverText());
        throw;
    } catch (...) {
        close();
        m_mayBeLost = true;
        throw;
    }
    logReconnect(m_settings.displayName(), true);
}

bool Database::answers()
{
    const InUse running(*this);
    QSqlQuery q(handle());
    return q.exec(QStringLiteral("SELECT 1"));
}

namespace {

DbError busy()
{
    return DbError(QStringLiteral("run statement"),
                   QStringLiteral("The database is still reading a list; wait for it or cancel it."));
}

} // namespace

Database::InUse::InUse(Database& db) : m_db(db)
{
    if (m_db.m_inUse.exchange(true))
        throw busy();
    m_call.emplace(m_db);
}

Database::InUse::~InUse()
{
    m_call.reset();
    m_db.m_inUse = false;
}

Database::WatchedCall::WatchedCall(Database& db) noexcept : m_db(db)
{
    m_armed = m_db.m_postgres && m_db.m_postgres->armWatch();
    if (m_armed)
        m_db.m_givenUp.clear();
}

Database::WatchedCall::~WatchedCall()
{
    if (!m_armed)
        return;
    std::optional<QString> givenUp = m_db.m_postgres->disarmWatch();
    if (!givenUp)
        return;
    m_db.m_givenUp = std::move(*givenUp);
    m_db.m_mayBeLost = true;
}

void Database::refuseWhileBusy() const
{
    if (m_inUse)
        throw busy();
}

QSqlDatabase Database::connectionForStatement()
{
    refuseWhileBusy();
    reconnectIfLost();
    return handle();
}

void Database::beginStream(Query* query)
{
    // SQLite reads each statement's rows on its own.
    if (m_dialect.isPostgres())
        m_streaming = query;
}

void Database::endStream(const Query* query)
{
    if (m_streaming == query)
        m_streaming = nullptr;
}

void Database::dropStream(Query* query)
{
    if (m_streaming != query)
        return;
    if (m_transactionDepth > 0) {
        try {
            query->readRemainingRows();
        } catch (const DbError&) {
            // The connection is busy with another statement: the driver discards the rows.
        }
    }
    m_streaming = nullptr;
}

void Database::moveStream(const Query* from, Query* to)
{
    if (m_streaming == from)
        m_streaming = to;
}

void Database::freeConnection(const Query* next)
{
    // A query that runs again gives up its own unread rows.
    if (!m_streaming || m_streaming == next)
        return;
    std::exchange(m_streaming, nullptr)->readRemainingRows();
}

void Database::keepPrepared(const QString& sql, QSqlQuery statement, quint64 connectionNumber)
{
    std::vector<QSqlQuery> unkept;
    if (connectionNumber == m_connectionNumber)
        m_prepared.keep(sql, std::move(statement));
    else
        unkept.push_back(std::move(statement));
    // PostgreSQL frees a prepared statement with a statement of its own, which a transaction that
    // failed refuses: those beyond the capacity are freed once no transaction is open.
    if (m_transactionDepth == 0) {
        for (QSqlQuery& oldest : m_prepared.takeOverCapacity())
            unkept.push_back(std::move(oldest));
    }
    freeStatements(std::move(unkept));
}

void Database::useJoinOrder(JoinOrder order)
{
    if (!m_dialect.isPostgres() || order == m_joinOrder)
        return;
    execRaw(order == JoinOrder::AsWritten ? QStringLiteral("SET join_collapse_limit = 1")
                                          : QStringLiteral("RESET join_collapse_limit"),
            "set how joins are ordered");
    m_joinOrder = order;
}

void Database::freePrepared()
{
    // Each is freed with a statement of its own, which the driver answers with a warning where the
    // connection was lost: they go with that connection when it is closed.
    if (!isOpen())
        return;
    freeStatements(m_prepared.takeAll());
}

void Database::freeStatements(std::vector<QSqlQuery> statements)
{
    if (statements.empty())
        return;
    freeConnection(nullptr);
    const WatchedCall freeing(*this);
    statements.clear();
}

} // namespace pelmora::db
