#include "ServerRelay.h"
#include "SlowStatement.h"
#include "db/CancellableStatements.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/PositionalStatement.h"
#include "db/PostgresHandle.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/Deadline.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QTemporaryFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <future>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace pelmora::db;
using pelmora::test::DbTest;

namespace {

// Why the test cannot stop the server process of a connection to the database named: empty when it
// can (the server runs on this machine, and this user may signal it).
QString whyTheServerProcessCannotBeStopped(qint64 pid, const QString& database)
{
    QFile title(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!title.open(QIODevice::ReadOnly) || !title.readAll().contains(database.toUtf8()))
        return QStringLiteral("the server process %1 of the database %2 is not one of this machine's (or its "
                              "process title does not name its database)")
            .arg(pid)
            .arg(database);
    if (::kill(pid_t(pid), 0) != 0)
        return QStringLiteral("this user may not signal the server process %1 (%2): not root and not the server's user")
            .arg(pid)
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

// A process stopped as a hung one is, and let run again at the end of the scope, also when the test
// fails.
class StoppedProcess {
public:
    explicit StoppedProcess(qint64 pid) : m_pid(pid_t(pid)) { ::kill(m_pid, SIGSTOP); }
    ~StoppedProcess() { ::kill(m_pid, SIGCONT); }
    StoppedProcess(const StoppedProcess&) = delete;
    StoppedProcess& operator=(const StoppedProcess&) = delete;

private:
    pid_t m_pid;
};

// Runs an action on the thread that ran the next statement, as soon as that statement's answer has
// come, before the program sends another: the statement log, turned on for every statement while
// this lives, names a statement then.
class AfterNextStatement {
public:
    explicit AfterNextStatement(std::function<void()> action)
    {
        s_action = std::move(action);
        qputenv("PELMORA_SLOW_STATEMENT_MS", "0");
        QLoggingCategory::setFilterRules(QStringLiteral("pelmora.db.slow.info=true"));
        s_previous = qInstallMessageHandler(&AfterNextStatement::handle);
    }
    ~AfterNextStatement()
    {
        qInstallMessageHandler(s_previous);
        QLoggingCategory::setFilterRules(QString());
        qunsetenv("PELMORA_SLOW_STATEMENT_MS");
        s_action = nullptr;
    }
    AfterNextStatement(const AfterNextStatement&) = delete;
    AfterNextStatement& operator=(const AfterNextStatement&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (qstrcmp(context.category, "pelmora.db.slow") != 0) {
            if (s_previous)
                s_previous(type, context, text);
        } else if (s_action) {
            std::exchange(s_action, nullptr)();
        }
    }
    static inline std::function<void()> s_action;
    static inline QtMessageHandler s_previous = nullptr;
};

class DatabaseTest : public DbTest {
protected:
    void SetUp() override
    {
        Query(db(), db().dialect().expandDdl(
                        "CREATE TABLE probe (id {{identity}}, name varchar(40), day date, stamp timestamp)"))
            .exec();
    }
    qint64 count()
    {
        Query q(db(), "SELECT count(*) FROM probe");
        return q.scalar()->toLongLong();
    }
    qint64 insert(const QString& name)
    {
        Query q(db(), "INSERT INTO probe (name) VALUES (:name) RETURNING id");
        q.bind(":name", name).exec();
        EXPECT_TRUE(q.next());
        return q.int64(0);
    }
    // Another connection to the test database, whose server ends a statement after a second.
    std::unique_ptr<Database> openWithShortStatementLimit()
    {
        ConnectionSettings settings = database().settings();
        settings.statementLimitMs = 1000;
        auto connection = std::make_unique<Database>(settings);
        connection->open();
        return connection;
    }
    // As a server restart does: the server ends the session's backend under it (PostgreSQL).
    void endSession()
    {
        const qint64 backend = Query(db(), "SELECT pg_backend_pid()").scalar()->toLongLong();
        auto admin = database().openAnotherConnection();
        Query(*admin, "SELECT pg_terminate_backend(:pid, 10000)").bind(":pid", backend).exec();
    }
    // As a server that stops between two statements: the server ends the session, and the driver
    // finds the connection closed before the next statement is sent.
    void endSessionBetweenStatements()
    {
        PGconn* const connection = PostgresConnectionOf(db().driverHandle());
        ASSERT_NE(connection, nullptr);
        endSession();
        // The server's farewell and the end of the socket wake the wait; libpq takes them in as it
        // reads them.
        const QDeadlineTimer deadline(10000);
        pollfd socket{PQsocket(connection), POLLIN, 0};
        while (PQstatus(connection) == CONNECTION_OK && poll(&socket, 1, int(deadline.remainingTime())) > 0)
            PQconsumeInput(connection);
        ASSERT_FALSE(db().isOpen());
    }
};

// The warnings that Qt and the program write while it lives.
class WarningCapture {
public:
    WarningCapture() { m_previous = qInstallMessageHandler(&WarningCapture::handle); }
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;
    static QStringList take() { return std::exchange(s_messages, {}); }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { s_messages << text; }
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST_F(DatabaseTest, BoundTextIsNeverSql)
{
    const QString hostile = "O'Brien'); DROP TABLE probe; --";
    const qint64 id = insert(hostile);
    Query q(db(), "SELECT name FROM probe WHERE id = :id");
    q.bind(":id", id).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0), hostile);
}

TEST_F(DatabaseTest, ReturningGivesEachInsertItsOwnId)
{
    const qint64 first = insert("a");
    const qint64 second = insert("b");
    EXPECT_NE(first, second);
    EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseTest, DatesAndTimesRoundTrip)
{
    const QDate day(2015, 3, 31);
    const QDateTime stamp(QDate(2015, 4, 1), QTime(0, 0, 0, 7));
    Query ins(db(), "INSERT INTO probe (name, day, stamp) VALUES ('x', :day, :stamp)");
    ins.bind(":day", day).bind(":stamp", stamp).exec();

    Query q(db(), "SELECT day, stamp FROM probe WHERE day < :next AND stamp >= :stamp");
    q.bind(":next", day.addDays(1)).bind(":stamp", stamp).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.date(0), day);
    EXPECT_EQ(q.dateTime(1), stamp);
}

TEST_F(DatabaseTest, NullOptionalBindsNull)
{
    Query ins(db(), "INSERT INTO probe (name, day) VALUES (:name, :day)");
    ins.bind(":name", std::optional<QString>()).bind(":day", std::optional<QDate>(QDate(2020, 1, 2))).exec();
    Query q(db(), "SELECT count(*) FROM probe WHERE name IS NULL AND day = :day");
    q.bind(":day", QDate(2020, 1, 2));
    EXPECT_EQ(q.scalar()->toLongLong(), 1);
}

TEST_F(DatabaseTest, UncommittedTransactionRollsBack)
{
    {
        Transaction tx(db());
        insert("lost");
    }
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(DatabaseTest, NestedTransactionIsASavepoint)
{
    Transaction outer(db());
    insert("kept");
    {
        Transaction inner(db());
        EXPECT_TRUE(inner.isNested());
        insert("undone");
    }
    {
        Transaction inner(db());
        insert("joined");
        inner.commit();
    }
    outer.commit();
    EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseTest, FailedStatementThrowsWithSqlAndLeavesNoTransaction)
{
    try {
        Transaction tx(db());
        insert("a");
        Query(db(), "INSERT INTO no_such_table (x) VALUES (1)").exec();
        tx.commit();
        FAIL() << "expected an error";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.driverText().isEmpty());
        EXPECT_TRUE(e.sql().contains("no_such_table"));
    }
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(count(), 0);
    insert("usable again");
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, ATransactionTheDatabaseRolledBackIsLostAndKeepsNothing)
{
    // SQLite rolls the whole transaction back on a trigger's RAISE(ROLLBACK), as on a full disk or
    // an I/O error; PostgreSQL's ends with its connection.
    if (!isPostgres())
        Query(db(), "CREATE TRIGGER probe_fatal BEFORE INSERT ON probe WHEN NEW.name = 'fatal'"
                    " BEGIN SELECT RAISE(ROLLBACK, 'fatal insert'); END")
            .exec();
    const auto expectLost = [](const std::function<void()>& action, const char* operation) {
        try {
            action();
            ADD_FAILURE() << operation << ": expected the lost transaction to be refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.operation(), operation);
            EXPECT_TRUE(e.driverText().contains("rolled the transaction back")) << e.logText().toStdString();
        }
    };
    Transaction outer(db());
    insert("written before");
    {
        Transaction inner(db());
        if (isPostgres())
            endSession();
        EXPECT_THROW(insert("fatal"), DbError);
        EXPECT_TRUE(inner.isLost());
        EXPECT_NO_THROW(inner.rollback()) << "nothing is sent to a transaction that is gone";
    }
    EXPECT_TRUE(outer.isLost());
    // A savepoint now would run outside any transaction, and its release would commit it.
    expectLost([&] { Transaction again(db()); }, "open savepoint");
    expectLost([&] { outer.commit(); }, "commit transaction");
    EXPECT_FALSE(outer.isOpen());
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(count(), 0);
    insert("usable again");
    EXPECT_EQ(count(), 1);
}

// A transaction that the database ended in an error without its COMMIT failing (PostgreSQL answers
// the COMMIT of a failed transaction with a rollback; SQLite rolls back of its own accord and runs
// the next statement on its own): nothing of it is kept, a statement after the failure is refused,
// and the commit says so, naming the error.
TEST_F(DatabaseTest, ATransactionThatAnErrorEndedIsNeverReportedAsWritten)
{
    if (!isPostgres())
        Query(db(), "CREATE TRIGGER probe_fatal BEFORE INSERT ON probe WHEN NEW.name = 'fatal'"
                    " BEGIN SELECT RAISE(ROLLBACK, 'fatal insert'); END")
            .exec();
    // A statement whose third row fails, of which only the first row is read.
    const auto readFirstRow = [this] {
        auto q = std::make_unique<Query>(
            db(), "SELECT CASE WHEN x = 3 THEN 1 / (x - 3) ELSE x END FROM generate_series(1, 3) x");
        q->exec();
        EXPECT_TRUE(q->next());
        return q;
    };
    struct Case {
        const char* name;
        Engine engine;
        // Runs inside the transaction; returns a query to keep until the commit, if any.
        std::function<std::unique_ptr<Query>()> fail;
        const char* cause;
        bool writeAfter; // a statement runs after the failure and is refused
    };
    const Case cases[] = {
        {"a failed statement whose error was caught", Engine::Postgres,
         [this] {
             EXPECT_THROW(Query(db(), "SELECT 1 / (count(*) - count(*)) FROM probe").exec(), DbError);
             return std::unique_ptr<Query>();
         },
         "division by zero", true},
        {"rows not read yet that end in an error, the query kept", Engine::Postgres, readFirstRow, "division by zero",
         false},
        {"rows not read yet that end in an error, the query dropped", Engine::Postgres,
         [&] {
             readFirstRow();
             return std::unique_ptr<Query>();
         },
         "division by zero", false},
        {"a rollback of SQLite's own", Engine::Sqlite,
         [this] {
             EXPECT_THROW(insert("fatal"), DbError);
             return std::unique_ptr<Query>();
         },
         "fatal insert", true},
    };
    for (const Case& c : cases) {
        if (c.engine != db().engine())
            continue;
        SCOPED_TRACE(c.name);
        {
            Transaction tx(db());
            insert("written before");
            const std::unique_ptr<Query> kept = c.fail();
            if (c.writeAfter) {
                try {
                    insert("written after");
                    ADD_FAILURE() << "expected the statement to be refused";
                } catch (const DbError& e) {
                    EXPECT_EQ(e.operation(), "run statement");
                    EXPECT_TRUE(e.driverText().contains(c.cause)) << e.logText().toStdString();
                }
            }
            EXPECT_TRUE(tx.isLost()) << "the question answers as the commit will";
            try {
                tx.commit();
                ADD_FAILURE() << "expected the commit to say that nothing was written";
            } catch (const DbError& e) {
                EXPECT_EQ(e.operation(), "commit transaction");
                EXPECT_TRUE(e.driverText().contains("nothing of it was written")) << e.logText().toStdString();
                EXPECT_TRUE(e.driverText().contains(c.cause)) << e.logText().toStdString();
            }
        }
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(count(), 0);
        insert("usable again");
        EXPECT_EQ(count(), 1);
        Query(db(), "DELETE FROM probe").exec();
    }
}

TEST_F(DatabaseTest, UniqueViolationIsRecognised)
{
    Query(db(), "CREATE UNIQUE INDEX ux_probe_name ON probe (name)").exec();
    insert("same");
    try {
        insert("same");
        FAIL() << "expected a unique violation";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.logText().toStdString();
    }
}

TEST(DbErrorText, IsOneLineForTheLog)
{
    const DbError error(
        "open database db.lab",
        "connection to server failed: Connection refused\n\tIs the server running?\nQPSQL: Unable to connect",
        "SELECT 1\nFROM probe");
    EXPECT_EQ(error.logText(),
              "open database db.lab: connection to server failed: Connection refused Is the server running? "
              "QPSQL: Unable to connect [SQL: SELECT 1 FROM probe]");
}

TEST(DatabaseOpen, AnSqliteDatabaseWithoutAFileIsRefused)
{
    ConnectionSettings settings;
    settings.engine = Engine::Sqlite;
    Database unnamed(settings);
    EXPECT_THROW(unnamed.open(), DbError);
    EXPECT_FALSE(unnamed.isOpen());
}

TEST_F(DatabaseTest, ServerClockIsRead)
{
    const QDateTime now = db().serverNow();
    ASSERT_TRUE(now.isValid());
    EXPECT_LT(qAbs(now.secsTo(QDateTime::currentDateTime())), 120);
}

TEST_F(DatabaseTest, PostgresSessionHasItsTimeoutAndKeepsNoticesOffStderr)
{
    if (!isPostgres())
        GTEST_SKIP() << "PostgreSQL session settings";
    EXPECT_EQ(Query(db(), "SHOW statement_timeout").scalar()->toString(), "10min");
    EXPECT_EQ(Query(db(), "SHOW client_min_messages").scalar()->toString(), "warning");
}

// A name that a statement leaves unqualified is the catalogue's, the program's schema's or a
// temporary table's of the session, whatever the site's options, libpq's environment (PGOPTIONS) or
// the database's settings say: an option that sets the path itself, and one that ends in a
// backslash, which joins the option after it to its own value.
TEST_F(DatabaseTest, TheSearchPathIsTheProgramsWhateverTheOptionsSay)
{
    if (!isPostgres())
        GTEST_SKIP() << "PostgreSQL's search path";
    Query(db(), "ALTER DATABASE " + database().settings().databaseName + " SET search_path = elsewhere").exec();
    const std::optional<QByteArray> environment =
        qEnvironmentVariableIsSet("PGOPTIONS") ? std::optional(qgetenv("PGOPTIONS")) : std::nullopt;
    const auto restore = qScopeGuard([&environment] {
        if (environment)
            qputenv("PGOPTIONS", *environment);
        else
            qunsetenv("PGOPTIONS");
    });
    for (const QString options : {"", "-csearch_path=elsewhere", "-capplication_name=lab\\",
                                  "-capplication_name=lab\\ -csearch_path=elsewhere"}) {
        for (const bool fromEnvironment : {false, true}) {
            SCOPED_TRACE((options + (fromEnvironment ? " in PGOPTIONS" : " in the options")).toStdString());
            ConnectionSettings settings = database().settings();
            if (fromEnvironment)
                qputenv("PGOPTIONS", options.toUtf8());
            else if (!options.isEmpty())
                settings.options.insert("options", options);
            Database connection(settings);
            connection.open();
            EXPECT_EQ(Query(connection, "SHOW search_path").scalar()->toString(), "\"public\", pg_temp");
        }
    }
}

TEST_F(DatabaseTest, ALostServerConnectionGivesItsReasonAndTheNextActionConnectsAgain)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server connection to lose";
    int checks = 0;
    db().setReconnectCheck([&](Database& reopened) {
        ++checks;
        EXPECT_EQ(Query(reopened, "SELECT 1").scalar()->toInt(), 1) << "the check runs on the new connection";
    });
    insert("before");

    endSession();
    try {
        insert("lost");
        FAIL() << "expected the lost connection to fail the statement";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.driverText().contains("terminating connection")) << e.logText().toStdString();
    }
    EXPECT_EQ(checks, 0);
    insert("after");
    EXPECT_EQ(checks, 1);

    // Lost inside a transaction: the rest of that action fails too, and nothing is repeated.
    endSession();
    try {
        Transaction tx(db());
        insert("lost in a transaction");
        FAIL() << "expected the lost connection to fail the statement";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.driverText().trimmed().isEmpty());
    }
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(Query(db(), "SELECT count(*) FROM probe WHERE name LIKE 'lost%'").scalar()->toLongLong(), 0);
}

// The driver refuses a statement on a connection that it found closed without a reason of its own:
// the statement fails naming the lost connection, and the next action connects again.
TEST_F(DatabaseTest, AStatementOnALostConnectionNamesTheLostConnection)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server connection to lose";
    const QString migration = ":/migrations/" + Migrations::available().constFirst();
    const struct {
        const char* what;
        const char* operation;
        std::function<void()> run; // loses the connection where the case says
        const char* driverWarning = nullptr;
    } cases[] = {
        {"a statement", "run statement",
         [&] {
             endSessionBetweenStatements();
             insert("lost");
         }},
        {"the begin of a transaction", "begin transaction",
         [&] {
             endSessionBetweenStatements();
             Transaction tx(db());
         }},
        {"a statement of a migration", "apply migration",
         [&] {
             Transaction tx(db());
             endSessionBetweenStatements();
             Migrations::runScript(db(), migration, "apply migration");
         }},
        {"the commit of a transaction", "commit transaction",
         [&] {
             Transaction tx(db());
             insert("lost");
             endSessionBetweenStatements();
             tx.commit();
         }},
        // The driver warns that it could not free the statement, naming the server's reason.
        {"a statement of a migration, the loss found as the statements kept prepared are freed", "apply migration",
         [&] {
             Transaction tx(db());
             insert("lost");
             endSession();
             Migrations::runScript(db(), migration, "apply migration");
         },
         "Unable to free statement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WarningCapture capture;
        try {
            c.run();
            ADD_FAILURE() << "expected the lost connection to fail the statement";
        } catch (const DbError& e) {
            EXPECT_EQ(e.operation(), c.operation);
            EXPECT_TRUE(e.driverText().contains("the connection to the database server was lost"))
                << e.logText().toStdString();
        }
        QStringList warnings = WarningCapture::take();
        if (c.driverWarning)
            warnings.removeIf([&](const QString& warning) { return warning.startsWith(c.driverWarning); });
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_NO_THROW(insert("after"));
    }
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(Query(db(), "SELECT count(*) FROM probe WHERE name = 'lost'").scalar()->toLongLong(), 0);
}

// A server process that hangs on a machine that still answers (here: stopped) does not end the
// statement at its limit, nor do the keepalives: the client gives the statement up well after that
// limit, the transaction open at the time keeps nothing, and the next statement connects again.
TEST_F(DatabaseTest, AStatementThatAHungServerProcessDoesNotEndIsGivenUpAndTheNextActionConnectsAgain)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server process";
    const pelmora::test::Deadline deadline(std::chrono::seconds(180),
                                           "a statement that a hung server process does not end");
    const std::unique_ptr<Database> connection = openWithShortStatementLimit();
    Database& hung = *connection;
    EXPECT_EQ(Query(hung, "SHOW statement_timeout").scalar()->toString(), "1s") << "the server's limit is the same";
    const qint64 backend = Query(hung, "SELECT pg_backend_pid()").scalar()->toLongLong();
    const QString why = whyTheServerProcessCannotBeStopped(backend, hung.settings().databaseName);
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();

    QElapsedTimer waited;
    {
        Transaction tx(hung);
        Query(hung, "INSERT INTO probe (name) VALUES ('lost')").exec();
        const StoppedProcess stopped(backend);
        waited.start();
        try {
            Query(hung, "SELECT count(*) FROM probe").exec();
            FAIL() << "expected the statement to be given up";
        } catch (const DbError& e) {
            EXPECT_EQ(e.driverText(), "the database server did not answer for 7 s; the connection was closed");
        }
        // Well within a busy machine's delays, but never before the server's own limit.
        EXPECT_GE(waited.elapsed(), 1000);
        EXPECT_LT(waited.elapsed(), 60000);
        try {
            tx.commit();
            FAIL() << "expected the commit to say that nothing was written";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.driverText().contains("did not answer")) << e.logText().toStdString();
            EXPECT_TRUE(e.driverText().contains("nothing of it was written")) << e.logText().toStdString();
        }
    }
    EXPECT_EQ(Query(hung, "SELECT count(*) FROM probe").scalar()->toLongLong(), 0);
}

// Every call into the driver that may wait for the server is given up at the bound: the statements
// of a script (a migration's, the demo's), a statement of positional values (a bulk load), the
// driver's reading of a table's columns (a report on a table).
TEST_F(DatabaseTest, EveryCallThatAHungServerProcessDoesNotAnswerIsGivenUp)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server process";
    const pelmora::test::Deadline deadline(std::chrono::seconds(180),
                                           "calls that a hung server process does not answer");
    QTemporaryFile script;
    ASSERT_TRUE(script.open());
    script.write("SELECT count(*) FROM probe;\n");
    script.close();
    const struct {
        const char* what;
        const char* operation;
        std::function<void(Database&)> run;
    } cases[] = {
        {"a statement of a script", "apply migration",
         [&](Database& hung) { Migrations::runScript(hung, script.fileName(), "apply migration"); }},
        {"a statement of positional values", "write the rows of probe",
         [](Database& hung) {
             PositionalStatement(hung, "INSERT INTO probe (name) VALUES (?)", "write the rows of probe");
         }},
        {"the columns of a table", "read the columns of probe", [](Database& hung) { hung.tableColumns("probe"); }},
    };
    const std::unique_ptr<Database> connection = openWithShortStatementLimit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // After the case before, the statement connects again.
        const qint64 backend = Query(*connection, "SELECT pg_backend_pid()").scalar()->toLongLong();
        const QString why = whyTheServerProcessCannotBeStopped(backend, connection->settings().databaseName);
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        const StoppedProcess stopped(backend);
        try {
            c.run(*connection);
            ADD_FAILURE() << "expected the call to be given up";
        } catch (const DbError& e) {
            EXPECT_EQ(e.operation(), c.operation);
            EXPECT_EQ(e.driverText(), "the database server did not answer for 7 s; the connection was closed");
        }
    }
}

// Qt's driver runs statements of its own as it connects, before the program has the connection
// (the server's version, SET DATESTYLE, ...): they are given up at the bound as every other call.
TEST_F(DatabaseTest, TheDriversOwnStatementsAsItConnectsAreGivenUp)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server to connect to";
    const pelmora::test::Deadline deadline(std::chrono::seconds(180),
                                           "the driver's statements as it connects to a server that does not answer");
    pelmora::test::ServerRelay relay(database().settings());
    relay.holdAnswersAfterConnecting();
    ConnectionSettings settings = relay.settings();
    settings.statementLimitMs = 1000;
    Database connecting(settings);
    QElapsedTimer waited;
    waited.start();
    try {
        connecting.open();
        FAIL() << "expected the connection to be given up";
    } catch (const DbError& e) {
        EXPECT_EQ(e.driverText(), "the database server did not answer for 7 s; the connection was closed");
    }
    EXPECT_GE(waited.elapsed(), 2000);
    EXPECT_LT(waited.elapsed(), 60000);
    EXPECT_FALSE(connecting.isOpen());
}

// A COMMIT that a hung server process does not answer is given up as any call; the client then
// asks the server, connected again, how the transaction ended (PostgreSQL keeps the outcome by the
// transaction's id, which the client read before the COMMIT), and tells it: the work kept, nothing
// of it written, or not known yet while the stopped process still holds the transaction.
TEST_F(DatabaseTest, ACommitThatAHungServerProcessDoesNotAnswerIsToldAsItEnded)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server process";
    const pelmora::test::Deadline deadline(std::chrono::seconds(180),
                                           "a COMMIT that a hung server process does not answer");
    Query(db(), "CREATE TABLE probe_ref (id integer REFERENCES probe (id) DEFERRABLE INITIALLY DEFERRED)").exec();
    const struct {
        const char* what;
        bool stoppedAfterTheId;    // else before the client reads the id: the COMMIT is never sent
        bool refusedAtTheCommit;   // a deferred check refuses the COMMIT once the process runs again
        bool runsAgainBeforeAsked; // else it is asked while the process is still stopped
        const char* told;          // in the commit's error; none where the commit returns
        const char* kept;          // the row's name once the stopped process has ended the transaction
    } cases[] = {
        {"stopped before the commit", false, false, true, "nothing of it was written", "before"},
        {"stopped during the commit, which it writes", true, false, true, nullptr, "saved"},
        {"stopped during the commit, which it refuses", true, true, true, "nothing of it was written", "before"},
        {"still stopped when asked", true, false, false, "whether it was written is not known yet", "saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 id = insert("before");
        const std::unique_ptr<Database> connection = openWithShortStatementLimit();
        Database& hung = *connection;
        const qint64 backend = Query(hung, "SELECT pg_backend_pid()").scalar()->toLongLong();
        const QString why = whyTheServerProcessCannotBeStopped(backend, hung.settings().databaseName);
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        // Waits for the stopped process's transaction to end, once it runs again.
        const auto keptName = [&] {
            return Query(db(), "SELECT name FROM probe WHERE id = :id FOR UPDATE").bind(":id", id).scalar()->toString();
        };
        std::optional<StoppedProcess> stopped;
        hung.setReconnectCheck([&](Database&) {
            if (c.runsAgainBeforeAsked) {
                stopped.reset();
                keptName();
            }
        });

        Transaction tx(hung);
        Query(hung, "UPDATE probe SET name = 'saved' WHERE id = :id").bind(":id", id).exec();
        if (c.refusedAtTheCommit)
            Query(hung, "INSERT INTO probe_ref (id) VALUES (:missing)").bind(":missing", id + 1000).exec();
        try {
            if (c.stoppedAfterTheId) {
                const AfterNextStatement stop([&] { stopped.emplace(backend); });
                tx.commit();
            } else {
                stopped.emplace(backend);
                tx.commit();
            }
            EXPECT_EQ(c.told, nullptr) << "the commit returned";
        } catch (const DbError& e) {
            ASSERT_NE(c.told, nullptr) << e.logText().toStdString();
            EXPECT_TRUE(
                e.driverText().startsWith("the database server did not answer for 7 s; the connection was closed"))
                << e.logText().toStdString();
            EXPECT_TRUE(e.driverText().contains(c.told)) << e.logText().toStdString();
        }
        stopped.reset();
        EXPECT_EQ(keptName(), c.kept);
    }
}

// After a COMMIT whose answer never came, the connection made again reaches another of the
// servers that the settings name (here the next port, which relays to the same server as the first):
// only the server that had the COMMIT can tell how its transaction ended, so the other is not asked,
// though it would say "committed" of a transaction of its own of that id.
TEST_F(DatabaseTest, ACommitsOutcomeIsAskedOnlyOfTheServerThatHadIt)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server";
    pelmora::test::ServerRelay first(database().settings());
    pelmora::test::ServerRelay second(database().settings());
    ConnectionSettings settings = first.settings();
    settings.host = "127.0.0.1,127.0.0.1";
    settings.port = first.settings().port + "," + second.settings().port;
    settings.statementLimitMs = 1000; // the COMMIT given up after 7 s
    Database connection(settings);
    connection.open();
    const qint64 id = insert("before");
    Transaction tx(connection);
    Query(connection, "UPDATE probe SET name = 'saved' WHERE id = :id").bind(":id", id).exec();
    try {
        // The first server goes once the transaction's id is read: the COMMIT gets no answer, and
        // its port no longer takes a connection.
        const AfterNextStatement down([&] {
            first.holdAnswers();
            first.refuseConnections();
        });
        tx.commit();
        FAIL() << "expected the commit to say that its outcome is not known";
    } catch (const DbError& e) {
        EXPECT_EQ(e.driverText(), "the database server did not answer for 7 s; the connection was closed: whether it "
                                  "was written is not known yet (connected again, the program reached another server "
                                  "than the one that had it); look for it before saving it again");
    }
    EXPECT_TRUE(connection.isOpen()) << "connected to the second server";
    EXPECT_EQ(Query(db(), "SELECT name FROM probe WHERE id = :id").bind(":id", id).scalar()->toString(), "saved");
}

// A COMMIT that the watch's cancel reached (here: in a deferred trigger that sleeps, the server's
// own limit taken off) was answered with the cancel's error, and wrote nothing.
TEST_F(DatabaseTest, ACommitThatTheCancelReachedWroteNothing)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server to send a cancel to";
    Query(db(), "CREATE FUNCTION probe_sleeps() RETURNS trigger LANGUAGE plpgsql"
                " AS 'BEGIN PERFORM pg_sleep(60); RETURN NULL; END'")
        .exec();
    Query(db(), "CREATE CONSTRAINT TRIGGER probe_sleeps AFTER INSERT ON probe DEFERRABLE INITIALLY DEFERRED"
                " FOR EACH ROW EXECUTE FUNCTION probe_sleeps()")
        .exec();
    const std::unique_ptr<Database> late = openWithShortStatementLimit();
    Query(*late, "SET statement_timeout = 0").exec();
    try {
        Transaction tx(*late);
        Query(*late, "INSERT INTO probe (name) VALUES ('lost')").exec();
        tx.commit();
        FAIL() << "expected the commit to be cancelled";
    } catch (const DbError& e) {
        EXPECT_EQ(e.operation(), "commit transaction");
        EXPECT_EQ(e.driverText(),
                  "the database server did not answer for 2 s; the statement was cancelled: nothing of it was written");
    }
    EXPECT_EQ(count(), 0);
}

// A server that does not answer the connection (here: a port that takes it and says nothing) is
// given up as a statement is, also where the site's connect_timeout is 0, which would have libpq
// wait without end; the next of several hosts is tried then, as libpq does.
TEST_F(DatabaseTest, AServerThatDoesNotAnswerTheConnectionIsGivenUp)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server to connect to";
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 16), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const QString silentPort = QString::number(ntohs(address.sin_port));
    const ConnectionSettings& server = database().settings();
    const struct {
        const char* what;
        QString host;
        QString port;
        bool opens;
    } cases[] = {
        {"the one server", "127.0.0.1", silentPort, false},
        {"the first of two", "127.0.0.1," + server.host, silentPort + "," + server.port, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionSettings settings = server;
        settings.host = c.host;
        settings.port = c.port;
        settings.options.insert("connect_timeout", "0");
        settings.options.insert("sslmode", "disable");
        settings.options.insert("gssencmode", "disable");
        settings.statementLimitMs = 1000; // a call given up after 2 s
        QElapsedTimer waited;
        waited.start();
        // On a thread of its own, which the test's deadline does not wait for without end.
        std::future<int> opening = std::async(std::launch::async, [&settings] {
            Database connecting(settings);
            connecting.open();
            return Query(connecting, "SELECT 1").scalar()->toInt();
        });
        if (opening.wait_for(std::chrono::seconds(60)) == std::future_status::timeout) {
            ADD_FAILURE() << "the connection still waits after 60 s";
            ::shutdown(silent, SHUT_RDWR); // resets the connection that waits
        }
        try {
            EXPECT_EQ(opening.get(), 1);
            EXPECT_TRUE(c.opens) << "expected the connection to be given up";
        } catch (const DbError& e) {
            EXPECT_FALSE(c.opens) << e.logText().toStdString();
            EXPECT_TRUE(e.driverText().contains("port " + silentPort + " failed: timeout expired"))
                << e.logText().toStdString();
        }
        EXPECT_GE(waited.elapsed(), 1000) << "libpq waits whole seconds, at least one less than the bound";
    }
    ::close(silent);
}

// A server older than PostgreSQL 13 cannot tell how a COMMIT whose answer never came ended: the
// connection is refused in one line.
TEST_F(DatabaseTest, AServerOlderThanPostgresql13IsRefused)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server";
    pelmora::test::ServerRelay relay(database().settings());
    relay.reportServerVersion("12.22");
    Database old(relay.settings());
    try {
        old.open();
        FAIL() << "expected the server to be refused";
    } catch (const DbError& e) {
        EXPECT_EQ(e.logText(), "open database 127.0.0.1: the database server runs PostgreSQL 12.22; the program needs "
                               "PostgreSQL 13 or later");
    }
    EXPECT_FALSE(old.isOpen());
}

// A statement that the server runs past its limit (here: the limit taken off on the way) is
// cancelled by the client; the server answers the cancel, and the connection stays.
TEST_F(DatabaseTest, AStatementPastTheServersLimitIsCancelledAndTheConnectionStays)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server to cancel a statement";
    const pelmora::test::Deadline deadline(std::chrono::seconds(180), "a statement past the server's limit");
    const std::unique_ptr<Database> late = openWithShortStatementLimit();
    int reconnects = 0;
    late->setReconnectCheck([&](Database&) { ++reconnects; });
    Query(*late, "SET statement_timeout = 0").exec();
    try {
        Query(*late, "SELECT pg_sleep(30)").exec();
        FAIL() << "expected the statement to be cancelled";
    } catch (const DbError& e) {
        EXPECT_EQ(e.driverText(), "the database server did not answer for 2 s; the statement was cancelled");
    }
    EXPECT_EQ(Query(*late, "SELECT 1").scalar()->toInt(), 1);
    EXPECT_EQ(reconnects, 0);
}

// The user's cancel of a statement whose answer the server withholds, its prepare here, is one
// cancel request; the connection is given up the cancel's wait later, long before the statement's
// bound, and the next statement connects again.
TEST_F(DatabaseTest, AUsersCancelThatTheServerDoesNotAnswerIsSentOnceAndEndsTheWait)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server to send a cancel to";
    const pelmora::test::Deadline deadline(std::chrono::seconds(180), "a cancel that the server does not answer");
    pelmora::test::ServerRelay relay(database().settings());
    ConnectionSettings settings = relay.settings();
    settings.statementLimitMs = 60000; // the statement given up after 67 s; a cancel waited for 5 s
    Database connection(settings);
    connection.open();
    relay.holdAnswers();
    pelmora::test::CancelAtOnce wait;
    QElapsedTimer waited;
    waited.start();
    {
        const CancellableStatements cancellable(wait);
        EXPECT_THROW(Query(connection, "SELECT CAST(:n AS integer)").bind(":n", 1).exec(), StatementCancelled);
    }
    EXPECT_LT(waited.elapsed(), 60000);
    EXPECT_EQ(wait.waited, 1) << "the prepare is waited for and cancelled";
    EXPECT_EQ(Query(connection, "SELECT 1").scalar()->toInt(), 1);
    EXPECT_EQ(relay.cancelRequests(), 1);
}

// A cancel request that reaches the server after its statement ended does not cancel the next
// statement on the connection: the statement ends once the server has taken the request.
TEST_F(DatabaseTest, ACancelThatReachesTheServerLateDoesNotCancelTheNextStatement)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server to send a cancel to";
    pelmora::test::ServerRelay relay(database().settings());
    ConnectionSettings settings = relay.settings();
    settings.statementLimitMs = 2000; // a call cancelled after 3 s
    Database connection(settings);
    connection.open();
    Query(connection, "SET statement_timeout = 0").exec();
    // The cancel sent at 3 s reaches the server at 5 s, when the statement has ended (at 3.5 s) and
    // the next one would run (until 5.5 s).
    relay.delayCancelRequests(2000);
    try {
        Query(connection, "SELECT pg_sleep(3.5)").exec();
    } catch (const DbError&) {
        // A machine so busy that the request came in time.
    }
    EXPECT_NO_THROW(Query(connection, "SELECT pg_sleep(2)").exec());
}

TEST_F(DatabaseTest, AFailedStatementDoesNotReopenASoundConnection)
{
    int checks = 0;
    db().setReconnectCheck([&](Database&) { ++checks; });
    EXPECT_THROW(Query(db(), "SELECT * FROM no_such_table").exec(), DbError);
    insert("still here");
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(checks, 0);
}

TEST_F(DatabaseTest, SecondConnectionSeesCommittedRows)
{
    insert("shared");
    auto other = database().openAnotherConnection();
    Query q(*other, "SELECT count(*) FROM probe");
    EXPECT_EQ(q.scalar()->toLongLong(), 1);
}

TEST_F(DatabaseTest, MigrationsAreAppliedOnce)
{
    EXPECT_TRUE(Migrations::pending(db()).isEmpty());
    EXPECT_TRUE(Migrations::apply(db()).isEmpty());
}

TEST(MigrationScript, SplitsAtLineEndSemicolonsOutsideQuotes)
{
    const QStringList parts = Migrations::splitStatements(
        "-- comment\nCREATE TABLE a (x int);\nINSERT INTO a VALUES ('x;\ny');\n\nSELECT 1;\n");
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[1], "INSERT INTO a VALUES ('x;\ny')");
}

TEST_F(DatabaseTest, OnePlaceholderMayAppearTwice)
{
    insert("twice");
    // PostgreSQL cannot type a bare ":name IS NULL"; a CAST gives the parameter its type.
    Query q(db(),
            "SELECT count(*) FROM probe WHERE name = :name OR (name IS NULL AND CAST(:name AS varchar(40)) IS NULL)");
    q.bind(":name", QString("twice"));
    EXPECT_EQ(q.scalar()->toLongLong(), 1);
}

TEST_F(DatabaseTest, DayNumbersCountWholeDaysBetweenTimestamps)
{
    struct Case {
        QDateTime from, to;
        int days;
    };
    const QList<Case> cases = {
        {QDateTime(QDate(2015, 4, 30), QTime(23, 30)), QDateTime(QDate(2015, 5, 1), QTime(0, 10)), 1},
        {QDateTime(QDate(2015, 2, 27), QTime(9, 0)), QDateTime(QDate(2015, 3, 2), QTime(8, 0)), 3},
        {QDateTime(QDate(1999, 12, 31), QTime(12, 0)), QDateTime(QDate(2016, 1, 1), QTime(12, 0)), 5845},
        {QDateTime(QDate(2015, 4, 1), QTime(18, 0)), QDateTime(QDate(2015, 4, 1), QTime(7, 0)), 0},
    };
    for (const Case& c : cases) {
        Query(db(), "DELETE FROM probe").exec();
        Query(db(), "INSERT INTO probe (name, day, stamp) VALUES ('x', :day, :stamp)")
            .bind(":day", c.from.date())
            .bind(":stamp", c.to)
            .exec();
        const QString days = db().dialect().expandDdl("SELECT {{day_number(stamp)}} - {{day_number(day)}} FROM probe");
        EXPECT_EQ(Query(db(), days).scalar()->toInt(), c.days) << c.from.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(DatabaseTest, AViewDefinedAnewKeepsTheViewsBuiltOnIt)
{
    Query(db(), "CREATE VIEW probe_named AS SELECT id, name FROM probe").exec();
    Query(db(), "CREATE VIEW probe_named_count AS SELECT count(*) AS n FROM probe_named").exec();
    insert("a");
    insert(QString());
    const QString script =
        db().dialect().expandDdl("{{replace_view(probe_named)}} AS SELECT id, name FROM probe WHERE name IS NOT NULL;");
    for (const QString& statement : Migrations::splitStatements(script))
        Query(db(), statement).exec();
    EXPECT_EQ(Query(db(), "SELECT n FROM probe_named_count").scalar()->toInt(), 1);
}

TEST_F(DatabaseTest, EmptyValuesSortLowestAndTheCaseInsensitiveLikeIgnoresCase)
{
    insert("beta");
    insert({});
    insert("Alpha");
    const auto names = [&](bool descending) {
        Query q(db(), "SELECT name FROM probe ORDER BY name" + db().dialect().directionEmptyLowest(descending));
        q.exec();
        QStringList found;
        while (q.next())
            found << (q.value(0).isNull() ? QStringLiteral("(empty)") : q.text(0));
        return found;
    };
    EXPECT_EQ(names(false), QStringList({"(empty)", "Alpha", "beta"}));
    EXPECT_EQ(names(true), QStringList({"beta", "Alpha", "(empty)"}));

    Query like(db(), "SELECT count(*) FROM probe WHERE name " + db().dialect().caseInsensitiveLike() + " :pattern");
    like.bind(":pattern", "a%").exec();
    EXPECT_EQ(like.scalar()->toLongLong(), 1);
}
