#include "db/CancellableStatements.h"
#include "db/DbError.h"
#include "db/PositionalStatement.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <utility>

using namespace pelmora;
using pelmora::db::Query;

namespace {

class ConnectionUseTest : public test::DbTest {};

// Waits for the statement on the worker (its prepare, its run), first running `meanwhile` on the
// waiting thread during the first wait, as an event handled during the wait would.
class WaitRunning : public db::StatementWait {
public:
    explicit WaitRunning(std::function<void()> meanwhile) : m_meanwhile(std::move(meanwhile)) {}
    void wait(const std::function<bool()>& finished, const std::function<void()>&) override
    {
        if (const std::function<void()> meanwhile = std::exchange(m_meanwhile, nullptr))
            meanwhile();
        while (!finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    std::function<void()> m_meanwhile;
};

// The refusal of a second statement, and not some other failure.
void expectRefused(const std::function<void()>& start, const char* what)
{
    try {
        start();
        ADD_FAILURE() << what << " ran while another statement ran on the connection";
    } catch (const db::StatementCancelled&) {
        ADD_FAILURE() << what << " was cancelled instead of refused";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.driverText().contains("still reading")) << what << ": " << error.logText().toStdString();
    }
}

} // namespace

// A cancellable statement runs on a worker while the thread that owns the connection waits (and
// handles events): whatever that thread starts meanwhile is refused before it reaches the driver.
TEST_F(ConnectionUseTest, NothingElseRunsOnTheConnectionWhileAStatementRunsOnTheWorker)
{
    db::execute(db(), "CREATE TABLE probe (n INTEGER)");
    const std::pair<const char*, std::function<void()>> others[] = {
        {"a query", [&] { Query(db(), "SELECT count(*) FROM probe").exec(); }},
        {"a write", [&] { db::execute(db(), "INSERT INTO probe (n) VALUES (1)"); }},
        {"a transaction", [&] { db::Transaction(db()).commit(); }},
        {"the server clock", [&] { db().serverNow(); }},
        {"the columns of a table", [&] { db().tableColumns("probe"); }},
        {"a statement of positional values", [&] { db::PositionalStatement(db(), "SELECT 1", "select"); }},
    };
    WaitRunning tryOthers([&] {
        for (const auto& [what, start] : others)
            expectRefused(start, what);
    });
    {
        const db::CancellableStatements cancellable(tryOthers);
        Query list(
            db(),
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 50000) SELECT count(*) FROM c");
        EXPECT_EQ(list.exec().scalar().value_or(0).toInt(), 50000)
            << "the statement on the worker ends as it would alone";
    }
    EXPECT_EQ(db().transactionDepth(), 0);
    db::execute(db(), "INSERT INTO probe (n) VALUES (2)");
    EXPECT_EQ(count("SELECT count(*) FROM probe"), 1) << "afterwards the connection takes statements again";
}

// A connection is used by one thread at a time: another thread that reaches for it while it runs
// a statement is refused.
TEST_F(ConnectionUseTest, AnotherThreadIsRefusedWhileTheConnectionRunsAStatement)
{
    std::promise<db::Database*> running;
    std::promise<void> tried;
    const std::shared_future<void> triedDone = tried.get_future().share();
    std::thread owner([&] {
        // The connection belongs to the thread that opens it.
        const std::unique_ptr<db::Database> connection = database().openAnotherConnection();
        WaitRunning holdOn([&] {
            running.set_value(connection.get());
            triedDone.wait();
        });
        const db::CancellableStatements cancellable(holdOn);
        EXPECT_EQ(Query(*connection, "SELECT 7").exec().scalar().value_or(0).toInt(), 7);
    });
    db::Database* busy = running.get_future().get();
    expectRefused([&] { Query(*busy, "SELECT 1").exec(); }, "a query of another thread");
    tried.set_value();
    owner.join();
}
