#include "widgets/RunAction.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "reporting/ReportError.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace pelmora;
using widgets::RunAction;

namespace {

class RunActionTest : public test::DbTest {
protected:
    test::RecordingPrompter prompter;
};

} // namespace

TEST_F(RunActionTest, ADatabaseErrorIsShownUnderTheScreensTitleAndLeavesNoTransactionOpen)
{
    const bool ran = RunAction("Description Error", [&] {
        db::Transaction tx(db());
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
    const QList<Case> cases = {
        {"report", [] { throw reporting::ReportError("CertificateI_1.rpt", "the template is missing"); }, false,
         "Report CertificateI_1.rpt: the template is missing"},
        {"other", [] { throw std::runtime_error("disk full"); }, false, "The action could not be completed: disk full"},
        {"success", [] {}, true, ""},
    };
    for (const Case& c : cases) {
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
        if (QLatin1String(c.name) != QLatin1String("database")) {
            EXPECT_EQ(text, c.description + "   ") << c.name;
        }
        EXPECT_FALSE(text.startsWith("The database could not")) << c.name;
        EXPECT_FALSE(text.contains("INSERT")) << c.name;
    }
    EXPECT_TRUE(RunAction(box, [] {}));
}
