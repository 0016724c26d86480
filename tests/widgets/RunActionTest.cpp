/*
 * Actions that succeed, throw or are cancelled go through RunAction, and the tests compare its
 * result with the message boxes the fixture's prompter recorded. RunAction is called in two ways,
 * with a title alone or with a FailureBox, which also sets the kind of box and a suffix. The
 * database cases then look at the transaction depth and the rows, to prove that a failed action
 * left nothing behind. The last test needs two connections to one database file, with a second
 * thread holding the turn to write while the save waits.
 */
#include "widgets/RunAction.h"
#include "db/CancellableStatements.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "reporting/ReportError.h"
#include "support/ConcurrentDatabase.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"

#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace pelmora;
using widgets::RunAction;

namespace {

class RunActionTest : public test::DbTest {
protected:
    test::RecordingPrompter prompter;
};

// The desktop client's wait for the turn to write, its Cancel pressed as it begins.
class CancelledAtOnce : public db::StatementWait {
public:
    // Cancelling does not itself end the wait: the loop goes on until finished() reports true, and
    // yields so that other threads can run meanwhile.
    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override
    {
        cancel();
        while (!finished())
            std::this_thread::yield();
    }
};

} // namespace

TEST_F(RunActionTest, ADatabaseErrorIsShownUnderTheScreensTitleAndLeavesNoTransactionOpen)
{
    const bool ran = RunAction("Description Error", [&] {
        // The transaction lives inside the action, so the exception from the second insert
        // destroys it on the way out. That is why the depth is back to 0 once RunAction has
        // returned.
        db::Transaction tx(db());
        // This insert succeeds, which gives the rollback something to undo; the count of MGKG rows
        // at the end must be 0.
        db::Query(db(), "INSERT INTO unit (code, name) VALUES ('MGKG', 'mg/kg')").exec();
        db::Query(db(), "INSERT INTO no_such_table (code) VALUES ('x')").exec();
        tx.commit();
    });

    EXPECT_FALSE(ran);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Description Error");
    EXPECT_TRUE(prompter.last().text.startsWith("The database could not run statement."))
        << qPrintable(prompter.lastText());
    EXPECT_FALSE(prompter.last().text.contains("INSERT")); // the SQL goes to the log only
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM unit WHERE code = 'MGKG'"), 0);
}

TEST_F(RunActionTest, OtherFailuresAreShownAndSuccessIsSilent)
{
    struct Case {
        const char* name;
        std::function<void()> action;
        bool ran;
        QString text;
    };
    // The expected texts show the wording by exception type: a ReportError gives "Report ", its
    // report's name and the reason, while another exception's text follows "The action could not
    // be completed: ".
    const QList<Case> cases = {
        {"report", [] { throw reporting::ReportError("CertificateI_1.rpt", "the template is missing"); }, false,
         "Report CertificateI_1.rpt: the template is missing"},
        {"other", [] { throw std::runtime_error("disk full"); }, false, "The action could not be completed: disk full"},
        {"success", [] {}, true, ""},
    };
    for (const Case& c : cases) {
        // Without this the success case would still see the "disk full" box of the case before it,
        // since its empty text stands for no box at all.
        prompter.clear();
        EXPECT_EQ(RunAction("Result ", c.action), c.ran) << c.name;
        EXPECT_EQ(prompter.lastText(), c.text) << c.name;
        if (!c.ran) {
            EXPECT_EQ(prompter.last().title, "Result ") << c.name;
        }
    }
}

TEST_F(RunActionTest, AHandlersOwnFailureBoxShowsTheDescriptionFollowedByItsSuffix)
{
    // The suffix is three spaces, so "disk full" must be shown as "disk full   ".
    const widgets::FailureBox box{"Description Error", widgets::MessageKind::Critical, "   "};
    struct Case {
        const char* name;
        std::function<void()> action;
        QString description; // a part of it for the database's reason, which each engine words
    };
    const QList<Case> cases = {
        {"database", [&] { db::Query(db(), "INSERT INTO no_such_table (code) VALUES ('x')").exec(); }, "no_such_table"},
        {"report", [] { throw reporting::ReportError("CertificateI_1.rpt", "the template is missing"); },
         "Report CertificateI_1.rpt: the template is missing"},
        {"other", [] { throw std::runtime_error("disk full"); }, "disk full"},
    };
    for (const Case& c : cases) {
        prompter.clear();
        EXPECT_FALSE(RunAction(box, c.action)) << c.name;
        ASSERT_EQ(prompter.boxes().size(), 1) << c.name;
        EXPECT_EQ(prompter.last().title, "Description Error") << c.name;
        EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Critical) << c.name;
        const QString text = prompter.lastText();
        EXPECT_TRUE(text.contains(c.description) && text.endsWith("   ")) << c.name << ": " << qPrintable(text);
        // The exact text is compared only where the test itself supplied the reason; for the
        // database case a part of it, the table's name, has to do.
        if (QLatin1String(c.name) != QLatin1String("database")) {
            EXPECT_EQ(text, c.description + "   ") << c.name;
        }
        EXPECT_FALSE(text.startsWith("The database could not")) << c.name;
        EXPECT_FALSE(text.contains("INSERT")) << c.name;
    }
    EXPECT_TRUE(RunAction(box, [] {}));
}

// A save whose wait for its turn to write the user cancelled (another client writes the SQLite
// file) says that nothing was saved, as a cancelled search says what the list shows; a statement
// cancelled otherwise shows nothing.
TEST_F(RunActionTest, ASaveCancelledInItsWaitForTheTurnToWriteSaysThatNothingWasSaved)
{
    // Thrown directly, outside a wait for the turn to write, the cancellation makes RunAction
    // return false without a box.
    EXPECT_FALSE(RunAction("Warning ", [] { throw db::StatementCancelled(); }));
    EXPECT_TRUE(prompter.boxes().isEmpty());
    if (isPostgres())
        GTEST_SKIP() << "only an SQLite file has a writers' queue";
    test::ConcurrentDatabase shared(database());
    // The two promises order the threads: writing tells that the other connection has made its
    // insert, and release lets that thread go on to its end.
    std::promise<void> writing;
    std::promise<void> release;
    std::thread other([&shared, &writing, released = release.get_future()] {
        const std::unique_ptr<db::Database> connection = shared.connect();
        // This transaction is never committed, so PPB is rolled back when the thread ends and the
        // final count covers both codes with 0.
        db::Transaction transaction(*connection);
        db::Query(*connection, "INSERT INTO unit (code, name) VALUES ('PPB', 'ppb')").exec();
        writing.set_value();
        released.wait();
    });
    // The save must not start before the other connection holds the turn to write, or it could
    // succeed without waiting.
    writing.get_future().wait();
    CancelledAtOnce cancelled;
    shared.db().setWriterWait(&cancelled);
    const bool saved = RunAction("Warning ", [&] {
        db::Transaction transaction(shared.db());
        db::Query(shared.db(), "INSERT INTO unit (code, name) VALUES ('MGKG', 'mg/kg')").exec();
        transaction.commit();
    });
    // The wait object is a local destroyed before the database, so the pointer to it is taken back
    // first.
    shared.db().setWriterWait(nullptr);
    // The other thread blocks until this is set, so joining first would hang. The assertions come
    // after the join because an early return with the thread still joinable would end the process.
    release.set_value();
    other.join();

    EXPECT_FALSE(saved);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Warning ");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Information);
    EXPECT_EQ(prompter.lastText(), "The save was cancelled while it waited for other users' saves; nothing was saved.");
    db::Query rows(shared.db(), "SELECT count(*) FROM unit WHERE code IN ('MGKG', 'PPB')");
    rows.exec();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 0);
    EXPECT_EQ(shared.db().transactionDepth(), 0);
}
