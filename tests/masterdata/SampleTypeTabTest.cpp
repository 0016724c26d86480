/*
 * Tests the sample type tab from typing to storage: saving, searching, deleting, printing and
 * moving by keyboard. SetUp stores one active and one inactive type before the form opens, so the
 * status box decides which of them a search, a save or a listing shows. The helpers fill the boxes
 * and read the grid, and direct queries confirm what was written or left alone.
 */
#include "SampleScreen.h"

#include "db/Query.h"
#include "reporting/ui/frmReportViewer.h"
#include "support/ViewerWatch.h"
#include "support/WorkflowJobs.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace pelmora::test {

namespace {

class SampleTypeTabTest : public SampleScreen {
protected:
    void SetUp() override
    {
        // FRT is active and tied to the RIC commodity, while OLD is inactive. Each is therefore
        // the only row listed under its status until a test adds more.
        fruitId = db::insertReturningId(
            db(), "sample", {{"code", "FRT"}, {"name", "Fresh fruit"}, {"active", "A"}, {"commodity_id", ricId}});
        oldId = db::insertReturningId(db(), "sample",
                                      {{"code", "OLD"}, {"name", "Old type"}, {"active", "N"}, {"commodity_id", 0}});
        open();
    }

    void enter(const QString& code, const QString& name, const QString& commodity = QStringLiteral("RIC Rice"),
               const QString& status = QStringLiteral("Active"))
    {
        type("txt_sam_code", code);
        type("txt_sam_name", name);
        combo("cbo_sam_active")->setCurrentText(status);
        // The text is set as if typed, not picked from the entries, which lets a test enter a
        // commodity that does not exist.
        combo("db_sam_commodity")->setEditText(commodity);
    }
    void search(const QString& code = {}, const QString& status = QStringLiteral("Active"))
    {
        // NEW clears what an earlier row or search left behind, so only the code and the status
        // narrow the result.
        click("cmd_sam_new");
        type("txt_sam_code", code);
        combo("cbo_sam_active")->setCurrentText(status);
        click("cmd_sam_search");
    }
    QStringList codes() { return listed("dgsample", 1); }
    qint64 typesCoded(const QString& code)
    {
        // Counts exact matches, so a code stored in another case is not included.
        db::Query q(db(), "SELECT count(*) FROM sample WHERE code = :code");
        return q.bind(":code", code).scalar()->toLongLong();
    }

    qint64 fruitId = 0;
    qint64 oldId = 0;
};

} // namespace

TEST_F(SampleTypeTabTest, ACodeIsStoredInUpperCaseAndTheSameCodeInAnotherCaseIsRefused)
{
    enter("ab1", " Brown rice ");
    click("cmd_sam_save");
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Result ");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    db::Query stored(db(), "SELECT name, active, commodity_id, description FROM sample WHERE code = 'AB1'");
    ASSERT_TRUE(stored.exec().next());
    EXPECT_EQ(stored.text(0), "Brown rice");
    EXPECT_EQ(stored.text(1), "A");
    EXPECT_EQ(stored.int64(2), ricId);
    // The description was never typed, and it is stored as something other than NULL.
    EXPECT_FALSE(stored.isNull(3));
    EXPECT_EQ(codes(), QStringList({"AB1", "FRT"})) << "the list shows the status just saved";
    EXPECT_EQ(find<QLabel>("lbl_sam_count")->text(), " Total : 2");
    EXPECT_EQ(box("txt_sam_code")->text(), "");
    EXPECT_EQ(focused(), box("txt_sam_code"));

    // Ab1 becomes AB1 and meets the row just saved. The box keeps the text as typed and selects
    // it, ready to be overwritten.
    enter("Ab1", "Other rice");
    click("cmd_sam_save");
    EXPECT_EQ(prompter.last().title, "Warning");
    EXPECT_EQ(prompter.lastText(), "Code already existed    ");
    EXPECT_EQ(focused(), box("txt_sam_code"));
    EXPECT_EQ(box("txt_sam_code")->selectedText(), "Ab1");
    EXPECT_EQ(typesCoded("AB1"), 1);
}

TEST_F(SampleTypeTabTest, AnEditedTypeSavedUnchangedIsAccepted)
{
    search();
    chooseRow("dgsample", 0);
    EXPECT_EQ(box("txt_sam_code")->text(), "FRT");
    EXPECT_EQ(combo("db_sam_commodity")->currentText(), "RIC Rice");
    EXPECT_EQ(combo("cbo_sam_active")->currentText(), "Active");
    // The loaded row is saved over itself. The checks for a used code or name have to leave that
    // row out, or no edit could ever be saved.
    click("cmd_sam_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    EXPECT_EQ(typesCoded("FRT"), 1);
    EXPECT_EQ(codes(), QStringList({"FRT"}));
}

TEST_F(SampleTypeTabTest, ThePlaceholderTypeIsNeverListed)
{
    struct Case {
        const char* code;
        const char* status;
        QStringList codes;
    };
    // A blank code lists the status, N/A finds nothing even when asked for by name, and % acts as
    // a wildcard. A plain F does not find FRT, because the search adds no wildcard itself.
    for (const Case& c : {Case{"", "Active", {"FRT"}}, Case{"N/A", "Active", {}}, Case{"%", "Inactive", {"OLD"}},
                          Case{"F", "Active", {}}}) {
        // Emptying the message log makes the last text blank after a search that finds something,
        // as the check below expects.
        prompter.clear();
        search(c.code, c.status);
        EXPECT_EQ(codes(), c.codes) << c.code << ' ' << c.status;
        EXPECT_EQ(prompter.lastText(), c.codes.isEmpty() ? "Search not found         " : "") << c.code;
        EXPECT_FALSE(button("cmd_sam_delete")->isEnabled());
        EXPECT_EQ(focused(), box("txt_sam_code"));
    }
}

TEST_F(SampleTypeTabTest, ASaveWithTheStatusInactiveListsTheInactiveTypes)
{
    enter("NEW", "New type", "RIC Rice", "Inactive");
    click("cmd_sam_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    EXPECT_EQ(codes(), QStringList({"NEW", "OLD"}));
    EXPECT_EQ(listed("dgsample", 4), QStringList({"N", "N"}));

    // No search has been run in this test, so the row can load only because the save enabled it.
    chooseRow("dgsample", 1);
    EXPECT_EQ(box("txt_sam_code")->text(), "OLD") << "the save switched the row change on";
}

TEST_F(SampleTypeTabTest, ChecksRefuseInTheScreensOrderAndFocusTheBoxToMend)
{
    struct Case {
        const char* code;
        const char* name;
        const char* commodity;
        const char* message;
        const char* focus;
    };
    // The cases follow the order of the checks. The code " " counts as missing, frt meets FRT, and
    // then the name and the commodity must be filled. The fifth case has both a used name and an
    // unknown commodity, and the commodity is reported, so the name is compared last and without
    // regard to case.
    const Case cases[] = {
        {" ", "Anything", "", "Please enter code", "txt_sam_code"},
        {"frt", "Anything", "", "Code already existed    ", "txt_sam_code"},
        {"X1", "", "", "Please enter name", "txt_sam_name"},
        {"X1", "Anything", "", "Please enter Commodity", "db_sam_commodity"},
        {"X1", "Fresh fruit", "ZZZ", "Invalid commodity     ", "db_sam_commodity"},
        {"X1", "fresh FRUIT", "RIC Rice", "Name already existed    ", "txt_sam_name"},
    };
    for (const Case& c : cases) {
        click("cmd_sam_new");
        enter(c.code, c.name, c.commodity);
        click("cmd_sam_save");
        EXPECT_EQ(prompter.lastText(), c.message) << c.message;
        // An editable combo box passes the focus to its inner line edit, so the parent of the
        // focused widget is accepted as well.
        EXPECT_EQ(focused() == find<QWidget>(c.focus) || focused()->parentWidget() == find<QWidget>(c.focus), true)
            << c.message;
    }
    EXPECT_EQ(typesCoded("X1"), 0);
}

TEST_F(SampleTypeTabTest, ATypeNamedByAJobLineOrAnItemIsKept)
{
    WorkflowJobs jobs(db());
    const qint64 line = jobs.addItemLine(jobs.addJob("57-00001"), "57-00001", "SE");
    // FRT is held by the job line and OLD by the items, so each status has one type with a
    // different kind of reference.
    db::execute(db(), "UPDATE sample_regis_group SET sample_id = :type WHERE id = :line",
                {{":type", fruitId}, {":line", line}});
    db::execute(db(), "UPDATE item_maintance SET sample_id = :type", {{":type", oldId}});

    for (const char* status : {"Active", "Inactive"}) {
        search("", status);
        chooseRow("dgsample", 0);
        prompter.clear();
        click("cmd_sam_delete");
        // One box means that the refusal came without the question whether to delete.
        ASSERT_EQ(prompter.boxes().size(), 1) << "refused before the question";
        EXPECT_EQ(prompter.lastText(), "You can not delete this record");
    }
    EXPECT_EQ(typesCoded("FRT") + typesCoded("OLD"), 2);

    // Only the hold on OLD is released. The grid still shows the inactive types, so row 0 is OLD
    // and its delete now reaches the question.
    db::execute(db(), "UPDATE item_maintance SET sample_id = NULL");
    chooseRow("dgsample", 0);
    click("cmd_sam_delete");
    EXPECT_EQ(prompter.last().title, "Confirm Delete");
    EXPECT_EQ(typesCoded("OLD"), 0);
}

TEST_F(SampleTypeTabTest, TheListingPrintsTheStatusShownAndNamesItInTheHeading)
{
    // No search is needed: the listing takes the status straight from the box.
    combo("cbo_sam_active")->setCurrentText("Inactive");
    click("Command2");
    reporting::ui::frmReportViewer* viewer = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<reporting::ui::frmReportViewer*>(window))
            viewer = candidate;
    }
    ASSERT_NE(viewer, nullptr) << prompter.lastText().toStdString();
    pelmora::test::WaitUntilWhole(*viewer);
    const QString text = viewer->report().text();
    // The text has been copied out, so the viewer can go before the checks and does not outlive a
    // failed one.
    delete viewer;
    EXPECT_TRUE(text.contains("Status : Inactive;")) << text.toStdString();
    EXPECT_TRUE(text.contains("OLD | Old type")) << text.toStdString();
    EXPECT_FALSE(text.contains("FRT")) << text.toStdString();
}

TEST_F(SampleTypeTabTest, EnterMovesOnAndLeavingSaveWithoutACodeReturnsToIt)
{
    type("txt_sam_code", "AB");
    QTest::keyClick(box("txt_sam_code"), Qt::Key_Return);
    EXPECT_EQ(focused(), box("txt_sam_name"));
    EXPECT_EQ(box("txt_sam_code")->text(), "AB");

    combo("db_sam_commodity")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), button("cmd_sam_save")) << "the last box moves on to SAVE";

    // With the code empty, Tab from SAVE leads back to the code box instead of onwards.
    box("txt_sam_code")->clear();
    button("cmd_sam_save")->setFocus();
    QTest::keyClick(button("cmd_sam_save"), Qt::Key_Tab);
    EXPECT_EQ(focused(), box("txt_sam_code"));

    search();
    find<QWidget>("dgsample")->setFocus();
    // Return in the grid goes to the code box too.
    QTest::keyClick(find<QWidget>("dgsample"), Qt::Key_Return);
    EXPECT_EQ(focused(), box("txt_sam_code"));
}

} // namespace pelmora::test
