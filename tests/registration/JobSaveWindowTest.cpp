/*
 * Drives the registration window through saving, refused saves, a failing database, closing and
 * picking a booked number. The fixture stores one job, and openCopy() loads it through the window
 * and turns it into an unsaved new job. A test then edits boxes, triggers the save or the close,
 * and reads the outcome from the recorded message boxes, the window's registration state and the
 * rows in the database. A round that leaves the copy unsaved has to end with closeUnsaved() before
 * the next openCopy().
 */
#include "RegistrationWindowFixture.h"
#include "StoredJobs.h"

#include "db/Query.h"
#include "registration/ui/CustomerPanel.h"
#include "registration/ui/InformationPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/SampleEntryPanel.h"
#include "registration/ui/TermsPanel.h"
#include "registration/ui/TotalsPanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;
using widgets::MessageAnswer;
using widgets::MessageKind;

namespace {

// The registration window holding a copy of the stored job JBL 59/00001 (a numbered sample with an
// item line and a group line, and a sample without a sample ID) as a new job received 12-06-2015.
class JobSaveWindowTest : public RegistrationWindowTest {
protected:
    JobSaveWindowTest()
    {
        // This job is the one row in sample_regis before a test acts, so a count of 1 after a
        // refused or failed save means that nothing was added.
        JobHeader header = jobs.header("59/00001");
        QList<SampleRecord> samples{
            jobs.sample(
                "59-00001", jobs.riceType, "Lot 1",
                {jobs.item(jobs.moisture, 1, 100),
                 jobs.heavyMetalsLine({jobs.groupItem(jobs.lead, 2, 300), jobs.groupItem(jobs.cadmium, 3, 400)}, 650)}),
            jobs.sample(std::nullopt, jobs.wheatType, "Lot 2", {jobs.item(jobs.lead, 1, 300)}),
        };
        jobs.store(header, samples);
    }

    // Goes through the window's own controls: Return in the number box loads the stored job, and
    // the copy button makes it a new one. The dates are typed after the copy, with due a week
    // after receive, so the job can be saved until a test spoils it. The prompter is cleared last
    // so that tests count just the boxes of their own action.
    void openCopy()
    {
        openWindow();
        control<QLineEdit>(window, "msk_reg_batch_no")->setText("59/00001");
        QTest::keyClick(control<QLineEdit>(window, "msk_reg_batch_no"), Qt::Key_Return);
        control<QPushButton>(window, "cmd_copy_job")->click();
        control<QLineEdit>(window, "msk_reg_rec_date")->setText("12-06-2015");
        control<QLineEdit>(window, "msk_reg_due_date")->setText("19-06-2015");
        prompter.clear();
    }

    // Closing a job with unsaved changes asks a question, so discard() has to come before close().
    // The pointer is then dropped so that nothing reaches the closed window through it.
    void closeUnsaved()
    {
        discard();
        window->parentWidget()->close();
        window = nullptr;
    }

    // Writes through the same db() that the tests query, and is built before the constructor body
    // uses it.
    StoredJobs jobs{db()};
};

} // namespace

TEST_F(JobSaveWindowTest, SaveStoresTheNewJobUnderTheNextNumberAndShowsItAsStored)
{
    openCopy();
    EXPECT_TRUE(window->Cmd_jbi_save_Click());
    // An assertion that stops the test, because first() needs a non-empty list.
    ASSERT_FALSE(prompter.empty());
    EXPECT_EQ(prompter.boxes().first().text, "Sample Batch No. JBL62/00001  Saved Completely ");
    EXPECT_EQ(prompter.boxes().first().title, "Information");
    EXPECT_EQ(prompter.boxes().size(), 1);

    // After the save the window no longer holds a new entry: it has taken over the number, the row
    // id and the clean state of the stored job.
    const RegistrationState& r = window->registration();
    EXPECT_FALSE(r.IsNewJob);
    EXPECT_FALSE(r.HasUnsavedChanges);
    EXPECT_EQ(r.LoadedBatchNo, "62/00001");
    EXPECT_EQ(control<QLineEdit>(window, "msk_reg_batch_no")->text(), "62/00001");
    db::Query stored(db(), "SELECT id FROM sample_regis WHERE regis_flag = 'L' AND batch_no = '62/00001'");
    EXPECT_EQ(control<QLineEdit>(window, "txt_sam_reg_id")->text(), stored.scalar()->toString());
    ASSERT_EQ(window->job().JobSampleCount(), 2);
    // The line ids come from the database, so finding them in the window's model shows that the
    // save wrote them back and not just the job's own id.
    for (const SampleRecord& sample : window->job().JobSamples) {
        for (const workflow::TestLineRecord& line : sample.Lines)
            EXPECT_TRUE(line.Id);
    }
    // The job has three lines: an item line and the group line in the first sample, and an item
    // line in the second. The original and its copy make 2 x 3 = 6 rows. The two members of the
    // group line add none here.
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group"), 6);
}

// Each case starts from a fresh copy and makes one edit, so the message can be put down to that
// edit alone.
TEST_F(JobSaveWindowTest, ARefusedSaveSaysWhyAndWritesNothing)
{
    const struct {
        const char* name;
        // Takes the window as an argument because the cases are built before any window is open,
        // and each round opens its own.
        std::function<void(ui::frmSample_regisJBL*)> edit;
        const char* text;
        // Null leaves the title unchecked for that case.
        const char* title;
    } cases[] = {
        {"due before receive", [](auto* w) { control<QLineEdit>(w, "msk_reg_due_date")->setText("11-06-2015"); },
         "Due date is less than Receive date", "Information"},
        {"rate not a number", [](auto* w) { control<QLineEdit>(w, "txt_reg_ex_rate")->setText("1.2.3"); },
         "Exchange rate is invalid format number ", nullptr},
        {"rate 0", [](auto* w) { control<QLineEdit>(w, "txt_reg_ex_rate")->setText("0"); },
         "Exchange rate is invalid format number ", nullptr},
        {"discount over 100", [](auto* w) { control<QLineEdit>(w, "txt_reg_DIS")->setText("100.5"); },
         "Discount is invalid format number ", nullptr},
        {"no certificate name", [](auto* w) { control<QLineEdit>(w, "txt_reg_cer_name")->clear(); },
         "Please enter customer name", nullptr},
        {"unbooked number", [](auto* w) { control<QLineEdit>(w, "msk_reg_batch_no")->setText("62/00007"); },
         "Batch No. '62/00007' data not existed.", "Warning"},
        {"taken number", [](auto* w) { control<QLineEdit>(w, "msk_reg_batch_no")->setText("59/00001"); },
         "Batch No. '59/00001' already existed.", "Warning"},
    };
    for (const auto& c : cases) {
        openCopy();
        c.edit(window);
        EXPECT_FALSE(window->Cmd_jbi_save_Click()) << c.name;
        // Exactly one box: a refusal stops at its first message. Stopping here on failure also
        // protects last() below.
        ASSERT_EQ(prompter.boxes().size(), 1) << c.name;
        EXPECT_EQ(prompter.last().text, c.text) << c.name;
        if (c.title) {
            EXPECT_EQ(prompter.last().title, c.title) << c.name;
        }
        EXPECT_TRUE(window->registration().IsNewJob) << c.name;
        // The id box is filled by a successful save, so an empty one shows that the job is still
        // not tied to a stored row.
        EXPECT_TRUE(control<QLineEdit>(window, "txt_sam_reg_id")->text().isEmpty()) << c.name;
        closeUnsaved();
    }
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis"), 1);

    // A refused JBL number empties the box and offers the booked numbers.
    openCopy();
    control<QLineEdit>(window, "msk_reg_batch_no")->setText("62/00007");
    // Disabled beforehand, so that finding it enabled afterwards proves that the refusal did it.
    control<QPushButton>(window, "cmdBatchno")->setEnabled(false);
    window->Cmd_jbi_save_Click();
    // displayText() includes the blanks of the input mask, which text() leaves out, so an emptied
    // box reads as underscores around the slash.
    EXPECT_EQ(control<QLineEdit>(window, "msk_reg_batch_no")->displayText(), "__/_____");
    EXPECT_TRUE(control<QPushButton>(window, "cmdBatchno")->isEnabled());
}

// Renaming the table makes a statement fail in the middle of the save. The copy has a group line
// with two members, so the detail table is certainly needed.
TEST_F(JobSaveWindowTest, AFailedSaveShowsTheDescriptionUnderDescriptionErrorAndWritesNothing)
{
    openCopy();
    // The copy is loaded; its detail lines then have nowhere to go.
    db::execute(db(), "ALTER TABLE sample_regis_detail RENAME TO sample_regis_detail_gone");
    EXPECT_FALSE(window->Cmd_jbi_save_Click());
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Description Error");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Critical);
    // The table name shows that the box carries the database's own description, and the check on
    // the opening words below rules out the general wording.
    EXPECT_TRUE(prompter.last().text.contains("sample_regis_detail")) << prompter.lastText().toStdString();
    EXPECT_TRUE(prompter.last().text.endsWith("   ")) << prompter.lastText().toStdString();
    EXPECT_FALSE(prompter.last().text.startsWith("The database could not")) << prompter.lastText().toStdString();
    // Still just the seeded job: a failure at the detail rows leaves no job row behind either.
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis"), 1);
    EXPECT_TRUE(window->registration().IsNewJob);
    closeUnsaved();
}

// Yes means save, then close. The first close is refused because the due date lies before the
// receive date, and the window stays registered as open. With the date put right, the same answer
// saves and closes.
TEST_F(JobSaveWindowTest, ClosingWithYesClosesOnlyAfterAGoodSave)
{
    openCopy();
    control<QLineEdit>(window, "msk_reg_due_date")->setText("11-06-2015");
    prompter.answerNext({MessageAnswer::Yes});
    EXPECT_FALSE(window->parentWidget()->close());
    EXPECT_EQ(prompter.lastText(), "Due date is less than Receive date");
    EXPECT_TRUE(registry->isOpen("frmSample_regisJBL"));

    control<QLineEdit>(window, "msk_reg_due_date")->setText("19-06-2015");
    // The answer has to be queued before close(), which asks its question during the call.
    prompter.answerNext({MessageAnswer::Yes});
    EXPECT_TRUE(window->parentWidget()->close());
    window = nullptr;
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis WHERE batch_no = '62/00001'"), 1);
}

TEST_F(JobSaveWindowTest, TheBookedBatchPickPutsTheNumberInTheBoxForTheJobBeingEntered)
{
    // Set before the window opens; the picker is later expected to be told of this mode.
    state.handOff.ReceiptMode = true;
    openCopy();
    control<QLineEdit>(window, "mskSampleID")->setText("62-00004");
    // No number has been put in pickedBatch yet, so this click must leave both the batch number
    // and the sample ID as they were.
    control<QPushButton>(window, "cmdBatchno")->click();
    EXPECT_EQ(batchPickerKind, "L");
    EXPECT_TRUE(batchPickerReceiptMode);
    EXPECT_EQ(control<QLineEdit>(window, "msk_reg_batch_no")->displayText(), "__/_____");
    EXPECT_EQ(control<QLineEdit>(window, "mskSampleID")->displayText(), "62-00004");

    pickedBatch = "62/00005";
    control<QPushButton>(window, "cmdBatchno")->click();
    EXPECT_EQ(control<QLineEdit>(window, "msk_reg_batch_no")->text(), "62/00005");
    // Taking a batch number empties the sample ID box: the 62-00004 typed earlier is gone, while
    // the job remains a new one.
    EXPECT_EQ(control<QLineEdit>(window, "mskSampleID")->displayText(), "__-_____");
    EXPECT_TRUE(window->registration().IsNewJob);
}
