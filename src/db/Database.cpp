#include "db/Database.h"

#include "db/CancellableStatements.h"
#include "db/DbError.h"
#include "db/DriverTransaction.h"
#include "db/LibpqOptions.h"
#include "db/LosslessText.h"
#include "db/PostgresHandle.h"
#include "db/Query.h"
#include "db/SqliteHandle.h"
#include "db/StatementLog.h"
#include "db/postgres/ServerWatch.h"
#include "db/sqlite/SqliteFile.h"
#include "db/sqlite/SqliteOpenFileLocks.h"
#include "db/sqlite/SqliteSideFileOpening.h"
#include "db/sqlite/SqliteSideFiles.h"

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QThread>
#include <sqlite3.h>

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

// The refusal of an SQLite file that the connection may not use, its path shown as it is, every
// control character in it escaped.
DbError sqliteFileRefused(const ConnectionSettings& settings, const QString& reason)
{
    return DbError(QStringLiteral("use database %1").arg(escapedName(settings.displayName())), reason);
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
        m_watch = std::make_unique<ServerWatch>(std::chrono::milliseconds(m_settings.statementLimitMs));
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
    // SQLite takes an empty name for a temporary database that vanishes at close, with all work.
    if (m_settings.engine == Engine::Sqlite && m_settings.sqlitePath.isEmpty())
        throw DbError(QStringLiteral("open database"),
                      QStringLiteral("no SQLite database file is named (path in the [database] settings)"));
    QSqlDatabase handle;
    if (m_settings.engine == Engine::Sqlite) {
        // SQLite makes the files beside the real file, whatever name it is given.
        m_sqliteFile = SqliteFile::realPath(m_settings.sqlitePath);
        refuseUnusableSqliteFile();
        useOpenFileLocksForSqlite();
        openSqliteSideFilesAsRegularFilesOnly();
        handle = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        handle.setDatabaseName(m_sqliteFile);
        handle.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(m_lockWaitMs));
    } else {
        handle = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
        // The driver leaves out what is empty, which libpq then takes from its environment.
        handle.setHostName(m_settings.host);
        handle.setDatabaseName(m_settings.databaseName);
        handle.setUserName(m_settings.user);
        if (!m_settings.password.isEmpty())
            handle.setPassword(m_settings.password);
        // Keepalives and the user timeout end a statement on a server that stopped answering after
        // about a minute, instead of blocking the window for as long as the server is gone. An
        // option that the site sets itself takes the place of the program's.
        LibpqOptions options = {{QStringLiteral("connect_timeout"), QStringLiteral("10")},
                                {QStringLiteral("keepalives"), QStringLiteral("1")},
                                {QStringLiteral("keepalives_idle"), QStringLiteral("30")},
                                {QStringLiteral("keepalives_interval"), QStringLiteral("10")},
                                {QStringLiteral("keepalives_count"), QStringLiteral("3")},
                                {QStringLiteral("tcp_user_timeout"), QStringLiteral("60000")}};
        if (!m_settings.port.isEmpty())
            options.insert(QStringLiteral("port"), m_settings.port);
        options.insert(m_settings.options);
        // A name that a statement leaves unqualified is the system catalogue's (searched first, as
        // the path does not name it), the program's schema's, or last a temporary table's of the
        // session: never that of a schema named after the login ("$user") or of any other, where
        // another role could make a view or a function of that name. Set as the session starts,
        // for the driver's own statements too; after PGOPTIONS where the site gives no options.
        if (!options.contains(QStringLiteral("options")))
            options.insert(QStringLiteral("options"), qEnvironmentVariable("PGOPTIONS"));
        QString& serverOptions = options[QStringLiteral("options")];
        serverOptions = (serverOptions + QStringLiteral(" -csearch_path=%1,pg_temp").arg(m_settings.schema)).trimmed();
        handle.setConnectOptions(driverConnectOptions(options));
    }
    bool opened = false;
    if (m_watch) {
        // Qt's driver runs statements of its own as it connects: the call is watched from its start,
        // and the connection from the moment it stands (ServerWatch::Connecting).
        const WatchedCall connecting(*this);
        const ServerWatch::Connecting watched(*m_watch);
        opened = handle.open();
    } else {
        opened = handle.open();
    }
    // Qt's driver lets its statements after connecting fail (but the encoding's) without failing the
    // open: one given up fails it all the same.
    if (!opened || !m_givenUp.isEmpty()) {
        const QString text = m_givenUp.isEmpty() ? handle.lastError().text() : m_givenUp;
        if (m_watch)
            m_watch->unwatch();
        handle.close();
        handle = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(QStringLiteral("open database %1").arg(m_settings.displayName()), text);
    }
    if (m_settings.engine == Engine::Sqlite) {
        handle = QSqlDatabase();
        prepareSqliteFile();
    } else {
        // The connection as the driver hands it over: the one watched since it stood, unless the
        // driver connected some other way than through PQconnectdb.
        m_watch->watch(PostgresConnectionOf(handle.driver()->handle()));
        // The server ends a statement at its limit, set after the site's options so that none of
        // them changes it; the watch gives up one that a hung server process does not end (the
        // statements below included).
        execRaw(QStringLiteral("SET statement_timeout = %1").arg(m_settings.statementLimitMs), "set statement timeout");
        // Compiling a plan to machine code pays off only for long analytical statements. The
        // server decides by the plan's estimated cost, which a list of some thousand rows with
        // a few joins crosses easily; it then spent more time compiling than the list took.
        execRaw(QStringLiteral("SET jit = off"), "turn off plan compiling");
        // A statement kept prepared is still planned with its values at every run: a plan made
        // once for any values guesses how many rows a value selects, and for the values that
        // select most rows of a table (the finished lines) it chose slower plans.
        execRaw(QStringLiteral("SET plan_cache_mode = force_custom_plan"), "plan every run with its values");
        // Notices ("relation already exists, skipping") would land on the program's stderr.
        execRaw(QStringLiteral("SET client_min_messages = warning"), "set message level");
    }
    m_transactionDepth = 0;
    m_transactionLoss.clear();
    m_mayBeLost = false;
    m_joinOrder = JoinOrder::Searched;
    ++m_connectionNumber;
}

void Database::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    // The server frees the kept statements with the session: released once the connection is
    // gone, they send nothing (a lost connection would only answer with an error).
    const std::vector<QSqlQuery> kept = m_prepared.takeAll();
    // Before the connection's socket goes: the watch may shut it down until it is gone.
    if (m_watch)
        m_watch->unwatch();
    {
        QSqlDatabase handle = QSqlDatabase::database(m_connectionName, false);
        if (handle.isOpen())
            handle.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_writers.close();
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
    if (m_watch)
        return [watch = m_watch.get()] { watch->cancel(); };
    return [connection = SqliteConnectionOf(driverHandle())] {
        if (connection)
            sqlite3_interrupt(connection);
    };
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

void Database::prepareSqliteFile()
{
    const QString& path = m_sqliteFile;
    try {
        m_writers.open(path);
        if (!SqliteFile::isInMemory(path))
            useWriteAheadLog();
        execRaw(QStringLiteral("PRAGMA foreign_keys=ON"), "enable foreign keys");
        if (SqliteFile::isNamedFile(path)) {
            // A read locks the file (and in write-ahead-log mode keeps its index locked).
            execRaw(QStringLiteral("SELECT count(*) FROM sqlite_master"), "read the schema");
            checkOpenFileLocksHeld(path);
            // Another user's client may have made the files beside the database since they were
            // looked at, for her own group.
            refuseUnusableSqliteFile();
        }
    } catch (const DbError&) {
        close();
        // A file beside the database that another user's client made for her alone refuses this
        // client with the driver's bare "unable to open database file": say which and what to change.
        const QString sideFiles = SqliteSideFiles::problem(path);
        if (sideFiles.isEmpty())
            throw;
        throw sqliteFileRefused(m_settings, sideFiles);
    }
}

void Database::refuseUnusableSqliteFile() const
{
    if (!SqliteFile::isNamedFile(m_sqliteFile))
        return;
    // Nothing is made beside a file that is no database. Its first bytes are read before SQLite
    // holds the file: the close of a descriptor of the process's own would drop locks that are not
    // the guard's (SqliteOpenFileLocks).
    QString reason = isOpen() ? QString() : SqliteFile::notADatabase(m_sqliteFile);
    if (reason.isEmpty())
        reason = SqliteFile::secondName(m_sqliteFile);
    if (reason.isEmpty())
        reason = SqliteSideFiles::problem(m_sqliteFile);
    if (!reason.isEmpty())
        throw sqliteFileRefused(m_settings, reason);
}

void Database::useWriteAheadLog()
{
    // Switching a new file to WAL needs it to itself for a moment, and SQLite answers "database is
    // locked" at once, without its busy wait, while another connection holds it: the switch is
    // asked again until the lock wait has passed, as every other statement waits.
    const QString sql = QStringLiteral("PRAGMA journal_mode=WAL");
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QSqlQuery q(handle());
        bool ok = false;
        {
            const InUse running(*this);
            ok = q.exec(sql);
        }
        if (ok)
            return;
        const QString code = q.lastError().nativeErrorCode();
        const bool locked = code == QLatin1String("5") || code == QLatin1String("6");
        if (!locked || waited.elapsed() >= kLockWaitMs)
            throw DbError(QStringLiteral("set journal mode"), q.lastError().text(), sql);
        QThread::msleep(10);
    }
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
    waitForWritersTurn(QStringLiteral("begin transaction"), m_dialect.beginStatement());
    try {
        execRaw(m_dialect.beginStatement(), "begin transaction");
    } catch (...) {
        m_writers.leave();
        throw;
    }
}

void Database::commitOutermost()
{
    const auto unwritten = [](const DbError& error) {
        return DbError(error.operation(), error.driverText() + QStringLiteral(": nothing of it was written"),
                       error.sql());
    };
    std::optional<QString> transactionId;
    try {
        transactionId = writingTransactionId();
    } catch (const DbError& error) {
        throw unwritten(error); // no COMMIT was sent
    }
    bool rolledBack = false;
    try {
        execRaw(QStringLiteral("COMMIT"), "commit transaction",
                [&](const QSqlQuery& commit) { rolledBack = CommitAnsweredRollback(commit); });
    } catch (const DbError& error) {
        // A COMMIT that failed on a connection that still stands was answered: the error ended the
        // transaction. One whose connection went before its answer may have been written.
        if (!m_dialect.isPostgres() || isOpen())
            throw;
        switch (transactionId ? outcomeOfUnansweredCommit(*transactionId) : CommitOutcome::NotWritten) {
        case CommitOutcome::Written:
            return;
        case CommitOutcome::NotWritten:
            throw unwritten(error);
        case CommitOutcome::NotKnown:
            throw DbError(error.operation(),
                          error.driverText()
                              + QStringLiteral(": whether it was written is not known yet; look for it before "
                                               "saving it again"),
                          error.sql());
        }
    }
    if (rolledBack)
        throw transactionLost("commit transaction");
}

std::optional<QString> Database::writingTransactionId()
{
    if (!m_dialect.isPostgres())
        return std::nullopt;
    std::optional<QString> id;
    execRaw(QStringLiteral("SELECT pg_current_xact_id_if_assigned()"), "commit transaction", [&id](QSqlQuery& q) {
        if (q.next() && !q.isNull(0))
            id = q.value(0).toString();
    });
    return id;
}

Database::CommitOutcome Database::outcomeOfUnansweredCommit(const QString& transactionId)
{
    // The Query connects again first. The server process that held the connection may still hold
    // the transaction (in progress), and the server may not be reached at all.
    QString status;
    try {
        Query asked(*this, QStringLiteral("SELECT pg_xact_status(CAST(:id AS xid8))"));
        asked.bind(QStringLiteral(":id"), transactionId).exec();
        if (asked.next())
            status = asked.text(0);
    } catch (const DbError&) {
    }
    if (status == QLatin1String("committed"))
        return CommitOutcome::Written;
    if (status == QLatin1String("aborted"))
        return CommitOutcome::NotWritten;
    return CommitOutcome::NotKnown;
}

bool Database::waitForTurnToWrite(const QSqlQuery& statement, const QString& sql)
{
    if (m_dialect.isPostgres() || m_transactionDepth > 0)
        return false;
    // A statement whose kind cannot be told queues, as a write would: a read loses only a wait.
    const QVariant handle = statement.result() ? statement.result()->handle() : QVariant();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0) {
        sqlite3_stmt* const prepared = *static_cast<sqlite3_stmt* const*>(handle.constData());
        if (prepared && sqlite3_stmt_readonly(prepared))
            return false;
    }
    return waitForWritersTurn(QStringLiteral("run statement"), sql);
}

bool Database::waitForWritersTurn(const QString& operation, const QString& sql)
{
    if (!m_writers.takePlace())
        return false;
    bool gaveUp = false;
    if (m_writerWait) {
        // Nothing else runs on the connection while it waits (events are handled meanwhile).
        const InUse waiting(*this);
        m_writerWait->wait([&] { return gaveUp || m_writers.turnCame(); }, [&] { gaveUp = true; });
    } else {
        gaveUp = !m_writers.waitForTurn(m_lockWaitMs);
    }
    if (!gaveUp)
        return true;
    m_writers.leave();
    if (m_writerWait)
        throw StatementCancelled();
    throw DbError(operation, QStringLiteral("database is locked"), sql);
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
    m_armed = m_db.m_watch && m_db.m_watch->arm();
    if (m_armed)
        m_db.m_givenUp.clear();
}

Database::WatchedCall::~WatchedCall()
{
    if (!m_armed)
        return;
    const ServerWatch::Outcome outcome = m_db.m_watch->disarm();
    if (outcome == ServerWatch::Outcome::Answered)
        return;
    m_db.m_givenUp = m_db.m_watch->reason(outcome);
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
