#include "RegistrationWindowFixture.h"
#include "StoredJobs.h"

#include "db/Query.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/ReceiptListModel.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleEntryPanel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;
using namespace pelmora::registration::ui;

namespace {

// The items button over stored job JBL 59/00001: a rice sample "Lot 2" without an ID (row 1), then
// sample 59-00001 "Lot 1" (rows 2 to 5); the Items window is a stand-in that hands back itemsResult.
class ItemsButtonWindowTest : public RegistrationWindowTest {
protected:
    ItemsButtonWindowTest()
    {
        // The order given here is not the order in the window: "Lot 2" is passed second, but after
        // loading it is JobSamples[0] and row 1, which the tests rely on.
        QList<SampleRecord> samples{
            jobs.sample(
                "59-00001", jobs.riceType, "Lot 1",
                {jobs.item(jobs.moisture, 1, 100),
                 jobs.heavyMetalsLine({jobs.groupItem(jobs.lead, 2, 300), jobs.groupItem(jobs.cadmium, 3, 400)}, 650)}),
            jobs.sample(std::nullopt, jobs.riceType, "Lot 2", {jobs.item(jobs.lead, 1, 300)}),
        };
        JobHeader header = jobs.header("59/00001");
        jobId = jobs.store(header, samples);
        GroupItemListResult chosen;
        chosen.WorkTestLines = {jobs.item(jobs.cadmium, 1, 400)};
        // The Items window hands back a newly chosen analysis, so the line must not carry the ID
        // of a stored row.
        chosen.WorkTestLines[0].Id.reset();
        // The count goes with the list and has to be changed together with it, as the cancelled
        // case below does.
        chosen.WorkTestLineCount = 1;
        itemsResult = chosen;
    }

    void openStoredJob()
    {
        openWindow();
        // Setting the text sends no key event, so the Return that follows is what makes the window
        // load the job.
        control<QLineEdit>(window, "msk_reg_batch_no")->setText("59/00001");
        QTest::keyClick(control<QLineEdit>(window, "msk_reg_batch_no"), Qt::Key_Return);
    }
    // Rows count from 1 as in the fixture's description, so clickRow(1) hits model row 0. The
    // click goes to the viewport because that widget receives an item view's mouse events and
    // visualRect() is given in its coordinates.
    void clickRow(int number)
    {
        QTreeView* list = control<QTreeView>(window, "LVreceipt");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(window->receipt->model()->index(number - 1, 0)).center());
    }
    // Only the code is confirmed with Return; the reference is just filled in and is read when the
    // button is clicked.
    void chooseType(const char* code, const char* reference)
    {
        control<QLineEdit>(window, "txt_reg_sam_code")->setText(code);
        QTest::keyClick(control<QLineEdit>(window, "txt_reg_sam_code"), Qt::Key_Return);
        control<QLineEdit>(window, "txt_reg_sam_des")->setText(reference);
    }
    void clickItems() { QTest::mouseClick(control<QToolButton>(window, "cmd_reg_group"), Qt::LeftButton); }

    StoredJobs jobs{db()};
    qint64 jobId = 0;
};

// Without a loaded job the request names neither a matrix nor a listed sample. The one cadmium
// line handed back then creates the job's first sample, at index 0, which stays shown in the
// entry.
TEST_F(ItemsButtonWindowTest, ANewSampleWithoutMatrixGetsItsAnalysesAndIsShownAfterwards)
{
    openWindow();
    chooseType("WHEAT", "Lot 5");
    clickItems();

    ASSERT_EQ(itemsOpenings, 1);
    EXPECT_FALSE(itemsRequest->CurrentMrlMatrixId);
    EXPECT_FALSE(itemsRequest->CurrentSampleIndex);
    ASSERT_EQ(window->job().JobSampleCount(), 1);
    EXPECT_EQ(window->job().JobSamples[0].CustomerReference, "Lot 5");
    EXPECT_EQ(window->job().JobSamples[0].Lines.size(), 1);
    EXPECT_EQ(window->job().CurrentSampleIndex, 0) << "the entry shows the confirmed sample";
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_sam_des")->text(), "Lot 5");
}

// The typed country stops the click before the Items window opens, so no half-made sample is left
// in the job.
TEST_F(ItemsButtonWindowTest, ACountryWithoutItsMatrixOpensNothing)
{
    openWindow();
    chooseType("WHEAT", "Lot 5");
    control<QComboBox>(window, "db_country")->setEditText("Thailand");
    clickItems();

    EXPECT_EQ(itemsOpenings, 0);
    EXPECT_EQ(prompter.lastText(), "This MRL matrix with country does not exist ");
    EXPECT_EQ(window->job().JobSampleCount(), 0);
}

// A duplicate means the same type and the same reference together. RICE with "Lot 2" matches a
// stored sample and is refused, while WHEAT with "Lot 2" passes and takes the job from two samples
// to three.
TEST_F(ItemsButtonWindowTest, ANewSampleOfAListedTypeAndReferenceIsRefused)
{
    openStoredJob();
    chooseType("RICE", "Lot 2");
    clickItems();

    EXPECT_EQ(itemsOpenings, 0);
    EXPECT_EQ(prompter.lastText(), "Sample already existed  ");
    EXPECT_EQ(window->job().JobSampleCount(), 2);

    chooseType("WHEAT", "Lot 2");
    clickItems();
    EXPECT_EQ(itemsOpenings, 1);
    EXPECT_EQ(window->job().JobSampleCount(), 3);
}

// The button has two meanings for a listed sample: with a pending edit it applies the edit and
// stops, and with nothing edited it opens the Items window. The same sample is clicked twice to
// show both.
TEST_F(ItemsButtonWindowTest, AnEditedListedSampleIsRewrittenWithoutOpeningItems)
{
    openStoredJob();
    clickRow(1);
    control<QLineEdit>(window, "txt_reg_sam_des")->setText("Lot 7");
    clickItems();

    EXPECT_EQ(itemsOpenings, 0);
    EXPECT_EQ(prompter.lastText(), "    Change Completed ");
    EXPECT_EQ(window->job().JobSamples[0].CustomerReference, "Lot 7");
    EXPECT_EQ(window->job().JobSamples[0].Lines.size(), 1) << "its lines stay";

    // Drops the message of the first click, so that the final check sees only what the second
    // click prompts.
    prompter.clear();
    clickItems();
    EXPECT_EQ(itemsOpenings, 1) << "nothing edited: the Items window opens for it";
    EXPECT_EQ(itemsRequest->CurrentSampleIndex, 0);
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
    // The sample was stored with lead, so finding cadmium here shows that the Items result reached
    // it.
    EXPECT_EQ(window->job().JobSamples[0].Lines[0].ItemId, jobs.cadmium);
}

// The header says 'A' while the lines are still at registration. The click brings the header back
// to 'SE', in the database and in the status box.
TEST_F(ItemsButtonWindowTest, AStoredJobsStatusFollowsItsStoredLines)
{
    db::execute(db(), "UPDATE sample_regis SET status = 'A' WHERE id = :job", {{":job", jobId}});
    openStoredJob();
    // An empty, cancelled result brings in no new lines, so the status change cannot come from the
    // Items window's answer.
    itemsResult->WorkTestLines.clear();
    itemsResult->WorkTestLineCount = 0;
    itemsResult->Cancelled = true;
    clickRow(1);
    clickItems();

    EXPECT_EQ(itemsOpenings, 1);
    db::Query status(db(), "SELECT status FROM sample_regis WHERE id = :job");
    status.bind(":job", jobId);
    EXPECT_EQ(status.scalar()->toString().trimmed(), "SE");
    EXPECT_EQ(control<QComboBox>(window, "cbo_reg_status")->currentText(), "Sample Entered");
}

// Counterpart of the test above: a click that is refused must not touch the stored status, so 'A'
// survives both refusals.
TEST_F(ItemsButtonWindowTest, ARefusedClickLeavesTheStoredJobsStatusAsItIs)
{
    db::execute(db(), "UPDATE sample_regis SET status = 'A' WHERE id = :job", {{":job", jobId}});
    openStoredJob();
    struct Refusal {
        const char* type;
        const char* reference;
        const char* country;
        const char* message;
    };
    // Each row triggers one refusal only: the first has no country, and the second uses a type and
    // reference that are not listed yet.
    const Refusal refusals[] = {
        {"RICE", "Lot 2", "", "Sample already existed  "},
        {"WHEAT", "Lot 5", "Thailand", "This MRL matrix with country does not exist "},
    };
    for (const Refusal& refusal : refusals) {
        chooseType(refusal.type, refusal.reference);
        control<QComboBox>(window, "db_country")->setEditText(refusal.country);
        clickItems();
        EXPECT_EQ(prompter.lastText(), refusal.message);
        db::Query status(db(), "SELECT status FROM sample_regis WHERE id = :job");
        status.bind(":job", jobId);
        EXPECT_EQ(status.scalar()->toString().trimmed(), "A") << refusal.message;
    }
    EXPECT_EQ(itemsOpenings, 0);
}

} // namespace

namespace {

TEST_F(ItemsButtonWindowTest, DeleteSampleFromTheMenuRemovesAStoredSampleWithoutNumber)
{
    openStoredJob();
    clickRow(1);
    // The answer has to be queued before the trigger, because the question is asked while the
    // action runs.
    prompter.answerNext({widgets::MessageAnswer::Yes});
    window->findChild<QAction*>("mnudelsam")->trigger();

    ASSERT_EQ(window->job().JobSampleCount(), 1);
    EXPECT_EQ(window->job().JobSamples[0].SampleNo, "59-00001");
    // The list had five rows, one for "Lot 2" and four for the other sample, so four remain.
    EXPECT_EQ(window->receipt->model()->rowCount(), 4);
    // The sample has no number to search by, so its reference identifies the rows. They are gone
    // from the database without a separate save.
    db::Query lines(
        db(), "SELECT count(*) FROM sample_regis_group WHERE sample_regis_id = :job AND customer_reference = 'Lot 2'");
    lines.bind(":job", jobId);
    EXPECT_EQ(lines.scalar()->toInt(), 0);
}

// With the header at 'P' the menu entry answers with a refusal, and both samples stay in the job.
TEST_F(ItemsButtonWindowTest, DeleteSampleIsRefusedOnceTheJobMovedOn)
{
    db::execute(db(), "UPDATE sample_regis SET status = 'P' WHERE id = :job", {{":job", jobId}});
    openStoredJob();
    clickRow(1);
    window->findChild<QAction*>("mnudelsam")->trigger();

    EXPECT_EQ(prompter.lastText(), "Cannot delete sample ");
    EXPECT_EQ(window->job().JobSampleCount(), 2);
}

} // namespace
