#include "db/postgres/PostgresSession.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/LibpqOptions.h"
#include "db/PostgresHandle.h"
#include "db/Query.h"
#include "db/postgres/ConnectionAdmission.h"
#include "db/postgres/ServerWatch.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <libpq-fe.h>

namespace pelmora::db {

namespace {

// The least server version: the outcome of a COMMIT that was not answered is asked by its
// transaction's id (pg_current_xact_id_if_assigned, pg_xact_status), which PostgreSQL 13 brought.
constexpr int kLeastServerVersion = 130000;

// The connect_timeout given to libpq, bounded: libpq waits that many seconds for each server that
// it tries, and without end for 0 or less. A value that is not a number stays, for libpq to refuse
// by its name.
QString boundedConnectTimeout(const QString& given, std::chrono::milliseconds bound)
{
    bool number = false;
    const int seconds = given.trimmed().toInt(&number);
    const auto most = std::chrono::ceil<std::chrono::seconds>(bound).count();
    if (!number || (seconds > 0 && seconds <= most))
        return given;
    return QString::number(most);
}

} // namespace

PostgresSession::PostgresSession(Database& db)
    : m_db(db), m_watch(std::make_unique<ServerWatch>(std::chrono::milliseconds(db.settings().statementLimitMs)))
{
}

PostgresSession::~PostgresSession() = default;

QSqlDatabase PostgresSession::driverConnection(const QString& connectionName) const
{
    const ConnectionSettings& settings = m_db.settings();
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // The driver leaves out what is empty, which libpq then takes from its environment.
    connection.setHostName(settings.host);
    connection.setDatabaseName(settings.databaseName);
    connection.setUserName(settings.user);
    if (!settings.password.isEmpty())
        connection.setPassword(settings.password);
    // Keepalives and the user timeout end a statement on a server that stopped answering after
    // about a minute, instead of blocking the window for as long as the server is gone. An
    // option that the site sets itself takes the place of the program's.
    LibpqOptions options = {{QStringLiteral("connect_timeout"), QStringLiteral("10")},
                            {QStringLiteral("keepalives"), QStringLiteral("1")},
                            {QStringLiteral("keepalives_idle"), QStringLiteral("30")},
                            {QStringLiteral("keepalives_interval"), QStringLiteral("10")},
                            {QStringLiteral("keepalives_count"), QStringLiteral("3")},
                            {QStringLiteral("tcp_user_timeout"), QStringLiteral("60000")}};
    if (!settings.port.isEmpty())
        options.insert(QStringLiteral("port"), settings.port);
    options.insert(settings.options);
    // The watch cannot act on a connection before it stands: libpq's own wait for each server is
    // bounded as the watch bounds a statement, also where the site's connect_timeout is 0.
    QString& connectTimeout = options[QStringLiteral("connect_timeout")];
    connectTimeout = boundedConnectTimeout(connectTimeout, m_watch->bound());
    connection.setConnectOptions(driverConnectOptions(options));
    return connection;
}

std::optional<QString> PostgresSession::open(QSqlDatabase& connection)
{
    // Qt's driver runs statements of its own as it connects: the call is watched, bounded from the
    // moment its connection stands, when it is admitted first (ServerWatch::Connecting).
    const Database::WatchedCall connecting(m_db);
    std::optional<QString> refusal;
    bool admitted = false;
    const ServerWatch::Connecting watched(*m_watch, [this, &refusal, &admitted](pg_conn* opened) {
        refusal = admitConnection(opened, m_db.settings().schema);
        admitted = !refusal;
        return admitted;
    });
    if (!connection.open())
        return refusal ? *refusal : connection.lastError().text();
    // A driver that connected some other way never let the program check the login first.
    if (!admitted) {
        connection.close();
        return QStringLiteral(
            "Qt's PostgreSQL driver connected without PQconnectdb, before the login could be checked");
    }
    return std::nullopt;
}

void PostgresSession::prepareSession()
{
    // The connection as the driver hands it over: the one watched and admitted since it stood.
    PGconn* const connection = PostgresConnectionOf(m_db.handle().driver()->handle());
    if (PQserverVersion(connection) < kLeastServerVersion)
        throw DbError(QStringLiteral("open database %1").arg(m_db.settings().displayName()),
                      QStringLiteral("the database server runs PostgreSQL %1; the program needs PostgreSQL 13 or later")
                          .arg(QString::fromUtf8(PQparameterStatus(connection, "server_version")).section(u' ', 0, 0)));
    m_watch->watch(connection);
    // The server ends a statement at its limit, set after the site's options so that none of
    // them changes it; the watch gives up one that a hung server process does not end (the
    // statements below included).
    m_db.execRaw(QStringLiteral("SET statement_timeout = %1").arg(m_db.settings().statementLimitMs),
                 "set statement timeout");
    // Compiling a plan to machine code pays off only for long analytical statements. The
    // server decides by the plan's estimated cost, which a list of some thousand rows with
    // a few joins crosses easily; it then spent more time compiling than the list took.
    m_db.execRaw(QStringLiteral("SET jit = off"), "turn off plan compiling");
    // A statement kept prepared is still planned with its values at every run: a plan made
    // once for any values guesses how many rows a value selects, and for the values that
    // select most rows of a table (the finished lines) it chose slower plans.
    m_db.execRaw(QStringLiteral("SET plan_cache_mode = force_custom_plan"), "plan every run with its values");
    // Notices ("relation already exists, skipping") would land on the program's stderr.
    m_db.execRaw(QStringLiteral("SET client_min_messages = warning"), "set message level");
    // Where the settings name no database, libpq chose it (PGDATABASE, the user's name): from now
    // on the settings name it as the server does, for the demo mode, the demo's folders, the
    // captions and a connection opened again.
    if (m_db.m_settings.databaseName.isEmpty())
        m_db.execRaw(QStringLiteral("SELECT pg_catalog.current_database()"), "read the database's name",
                     [this](QSqlQuery& answer) {
                         if (answer.next())
                             m_db.m_settings.databaseName = answer.value(0).toString();
                     });
    m_server = readServerIdentity();
}

void PostgresSession::close()
{
    m_watch->unwatch();
    m_server = {};
}

bool PostgresSession::armWatch() noexcept
{
    return m_watch->arm();
}

std::optional<QString> PostgresSession::disarmWatch()
{
    const ServerWatch::Outcome outcome = m_watch->disarm();
    if (outcome == ServerWatch::Outcome::Answered)
        return std::nullopt;
    return m_watch->reason(outcome);
}

std::function<void()> PostgresSession::interrupter() const
{
    return [watch = m_watch.get()] { watch->cancel(); };
}

void PostgresSession::commit(const std::function<void()>& runCommit)
{
    const auto unwritten = [](const DbError& error) {
        return DbError(error.operation(), error.driverText() + QStringLiteral(": nothing of it was written"),
                       error.sql());
    };
    const auto notKnown = [](const DbError& error, const QString& why) {
        return DbError(error.operation(),
                       error.driverText()
                           + QStringLiteral(": whether it was written is not known yet%1; look for it "
                                            "before saving it again")
                                 .arg(why),
                       error.sql());
    };
    std::optional<QString> transactionId;
    try {
        transactionId = writingTransactionId();
    } catch (const DbError& error) {
        throw unwritten(error); // no COMMIT was sent
    }
    const ServerIdentity server = m_server;
    try {
        runCommit();
    } catch (const DbError& error) {
        // A COMMIT that failed on a connection that still stands was answered with its error (the
        // server's refusal, or the watch's cancel that reached it), which ended the transaction. One
        // whose connection went before its answer may have been written.
        if (m_db.isOpen())
            throw unwritten(error);
        switch (transactionId ? outcomeOfUnansweredCommit(*transactionId, server) : CommitOutcome::NotWritten) {
        case CommitOutcome::Written:
            return;
        case CommitOutcome::NotWritten:
            throw unwritten(error);
        case CommitOutcome::NotKnown:
            throw notKnown(error, {});
        case CommitOutcome::AnotherServer:
            throw notKnown(error, QStringLiteral(" (connected again, the program reached another server than the one "
                                                 "that had it)"));
        }
    }
}

bool PostgresSession::ServerIdentity::isSameServer(const ServerIdentity& other) const
{
    return !systemIdentifier.isEmpty() && !timeline.isEmpty() && host == other.host && port == other.port
           && systemIdentifier == other.systemIdentifier && timeline == other.timeline;
}

PostgresSession::ServerIdentity PostgresSession::readServerIdentity()
{
    PGconn* const connection = PostgresConnectionOf(m_db.handle().driver()->handle());
    ServerIdentity server{QString::fromUtf8(PQhost(connection)), QString::fromUtf8(PQport(connection)), {}, {}};
    // The timeline is that of the WAL that the server writes now: the first eight digits of its
    // file's name.
    m_db.execRaw(QStringLiteral("SELECT (SELECT system_identifier FROM pg_catalog.pg_control_system()),"
                                " CASE WHEN NOT pg_catalog.pg_is_in_recovery() THEN pg_catalog.substr("
                                "pg_catalog.pg_walfile_name(pg_catalog.pg_current_wal_insert_lsn()), 1, 8) END"),
                 "read which server answers", [&server](QSqlQuery& q) {
                     if (q.next()) {
                         server.systemIdentifier = q.value(0).toString();
                         server.timeline = q.value(1).toString();
                     }
                 });
    return server;
}

std::optional<QString> PostgresSession::writingTransactionId()
{
    std::optional<QString> id;
    m_db.execRaw(QStringLiteral("SELECT pg_current_xact_id_if_assigned()"), "commit transaction", [&id](QSqlQuery& q) {
        if (q.next() && !q.isNull(0))
            id = q.value(0).toString();
    });
    return id;
}

PostgresSession::CommitOutcome PostgresSession::outcomeOfUnansweredCommit(const QString& transactionId,
                                                                          const ServerIdentity& server)
{
    // Connected again first: the server may not be reached at all, and the connection may reach
    // another server, which is not asked. The server process that held the connection may still
    // hold the transaction (in progress).
    try {
        m_db.reconnectIfLost();
    } catch (const DbError&) {
        return CommitOutcome::NotKnown;
    }
    if (!m_db.isOpen())
        return CommitOutcome::NotKnown;
    if (!m_server.isSameServer(server))
        return CommitOutcome::AnotherServer;
    QString status;
    try {
        Query asked(m_db, QStringLiteral("SELECT pg_catalog.pg_xact_status(CAST(:id AS pg_catalog.xid8))"));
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

} // namespace pelmora::db
