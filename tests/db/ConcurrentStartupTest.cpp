#include "ScratchDatabase.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/ProgramRun.h"

#include "db/DbError.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace pelmora;
using pelmora::test::ScratchDatabase;

namespace {

constexpr int kClients = 8;

struct ClientRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program kClients times at once with the same arguments and waits for every run.
QList<ClientRun> startAtOnce(const QStringList& arguments)
{
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<QProcess>());
        clients.back()->start(pelmora::test::pelmoraExecutable(), arguments);
    }
    QList<ClientRun> runs;
    for (const auto& client : clients) {
        ClientRun run;
        if (client->waitForFinished(180000) && client->exitStatus() == QProcess::NormalExit)
            run.exitCode = client->exitCode();
        run.out = QString::fromLocal8Bit(client->readAllStandardOutput());
        run.err = QString::fromLocal8Bit(client->readAllStandardError());
        runs << run;
    }
    return runs;
}

// Every migration applied exactly once.
void expectCompleteSchema(db::Database& db)
{
    EXPECT_TRUE(db::Migrations::pending(db).isEmpty());
    EXPECT_EQ(db::Query(db, "SELECT count(*) FROM schema_migrations").scalar()->toLongLong(),
              db::Migrations::available().size());
}

} // namespace

TEST(ConcurrentStartup, ClientsInitialisingANewDatabaseAtOnceAllSucceed)
{
    ScratchDatabase scratch;
    const QList<ClientRun> runs =
        startAtOnce({"--config", scratch.configFile(), "--db", scratch.url(), "--init-db", "--demo"});
    for (const ClientRun& run : runs) {
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, "schema ready\n");
    }
    db::Database db(scratch.settings());
    db.open();
    expectCompleteSchema(db);
    EXPECT_EQ(db::Query(db, "SELECT count(*) FROM staff WHERE code = 'rc'").scalar()->toLongLong(), 1)
        << "the demo data loaded once";
}

// The database of the version before the newest migration: every client that starts on it after
// the upgrade waits for the one that applies the migration, and starts.
TEST(ConcurrentStartup, ClientsStartingAtOnceAfterAnUpgradeAllStart)
{
    ScratchDatabase scratch;
    {
        db::Database db(scratch.settings());
        db.open();
        db::Query(
            db,
            "CREATE TABLE schema_migrations (version varchar(100) NOT NULL PRIMARY KEY, applied_at timestamp NOT NULL)")
            .exec();
        QStringList older = db::Migrations::available();
        ASSERT_FALSE(older.isEmpty());
        older.removeLast();
        for (const QString& name : older) {
            db::Transaction tx(db);
            db::Migrations::runScript(db, ":/migrations/" + name, "apply " + name);
            db::execute(db, "INSERT INTO schema_migrations (version, applied_at) VALUES (:v, '2015-06-17')",
                        {{":v", name}});
            tx.commit();
        }
    }
    const QList<ClientRun> runs = startAtOnce({"--config", scratch.configFile(), "--db", scratch.url(), "--check"});
    for (const ClientRun& run : runs) {
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, "ready\n");
    }
    db::Database db(scratch.settings());
    db.open();
    expectCompleteSchema(db);
}

// Switching a new SQLite file to its journal mode needs the file to itself for a moment: every
// process that opens the new file at the same time (and writes to it, as a start-up does: the
// program's schema, its ledger first) waits its turn and opens.
TEST(ConcurrentStartup, ProcessesOpeningANewSqliteFileAtOnceAllOpen)
{
    if (pelmora::test::engineUnderTest() != db::Engine::Sqlite)
        GTEST_SKIP() << "an SQLite file";
    constexpr int kRounds = 10;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (int round = 0; round < kRounds; ++round) {
        db::ConnectionSettings settings;
        settings.sqlitePath = folder.filePath(QStringLiteral("round%1.db").arg(round));
        // The clients wait on a pipe that the test closes once all of them are there.
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> clients;
        for (int i = 0; i < kClients; ++i) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(start[1]);
                char byte;
                while (read(start[0], &byte, 1) > 0) {}
                int code = 0;
                try {
                    db::Database db(settings);
                    db.open();
                    // What a migration writes first, in one transaction: the ledger with its first script.
                    db::Transaction tx(db);
                    db::execute(
                        db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations (version text PRIMARY KEY)"));
                    db::execute(
                        db,
                        QStringLiteral("INSERT INTO schema_migrations (version) VALUES (:v) ON CONFLICT DO NOTHING"),
                        {{QStringLiteral(":v"), db::Migrations::firstScript()}});
                    tx.commit();
                } catch (const db::DbError& error) {
                    fprintf(stderr, "%s\n", qPrintable(error.logText()));
                    code = 1;
                }
                _exit(code);
            }
            clients.push_back(pid);
        }
        close(start[0]);
        close(start[1]);
        int opened = 0;
        for (const pid_t pid : clients) {
            int status = 0;
            waitpid(pid, &status, 0);
            opened += WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        EXPECT_EQ(opened, kClients) << "round " << round;
    }
}
