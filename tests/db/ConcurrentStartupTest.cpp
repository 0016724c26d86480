#include "support/ProgramRun.h"
#include "ScratchDatabase.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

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
    EXPECT_EQ(db::Query(db, "SELECT count(*) FROM schema_migrations").scalar()->toLongLong(), db::Migrations::available().size());
}

} // namespace

TEST(ConcurrentStartup, ClientsInitialisingANewDatabaseAtOnceAllSucceed)
{
    ScratchDatabase scratch;
    const QList<ClientRun> runs = startAtOnce({"--config", scratch.configFile(), "--db", scratch.url(), "--init-db", "--demo"});
    for (const ClientRun& run : runs) {
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, "schema ready\n");
    }
    db::Database db(scratch.settings());
    db.open();
    expectCompleteSchema(db);
    EXPECT_EQ(db::Query(db, "SELECT count(*) FROM staff WHERE code = 'rc'").scalar()->toLongLong(), 1) << "the demo data loaded once";
}

// The database of the version before the newest migration: every client that starts on it after
// the upgrade waits for the one that applies the migration, and starts.
TEST(ConcurrentStartup, ClientsStartingAtOnceAfterAnUpgradeAllStart)
{
    ScratchDatabase scratch;
    {
        db::Database db(scratch.settings());
        db.open();
        db::Query(db, "CREATE TABLE schema_migrations (version varchar(100) NOT NULL PRIMARY KEY, applied_at timestamp NOT NULL)").exec();
        QStringList older = db::Migrations::available();
        ASSERT_FALSE(older.isEmpty());
        older.removeLast();
        for (const QString& name : older) {
            db::Transaction tx(db);
            db::Migrations::runScript(db, ":/migrations/" + name, "apply " + name);
            db::execute(db, "INSERT INTO schema_migrations (version, applied_at) VALUES (:v, '2015-06-17')", {{":v", name}});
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
