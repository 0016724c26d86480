/*
 * Drives the registration window over jobs already in the database: loading, copying, deleting,
 * picking and printing them. The fixture stores one job before a window exists; a test then calls
 * openWindow(), usually loads the job with enterBatch(), and works the controls as a user would.
 * Results are read from the controls, from the window's job and registration state, and from the
 * tables. Message boxes go to the fixture's prompter, which records them and hands back queued
 * answers, so the number of recorded boxes also shows that no unexpected question came up.
 */
#include "RegistrationWindowFixture.h"
#include "StoredJobs.h"

#include "common/ServerDates.h"
#include "db/Query.h"
#include "registration/ui/CustomerPanel.h"
#include "registration/ui/InformationPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/ReceiptListModel.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleEntryPanel.h"
#include "registration/ui/SamplePrints.h"
#include "registration/ui/TermsPanel.h"
#include "registration/ui/TotalsPanel.h"
#include "reporting/ui/frmReportViewer.h"
#include "support/ViewerWatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;
using namespace pelmora::registration::ui;
using widgets::MessageAnswer;
using widgets::MessageKind;

namespace {

// The registration window over stored jobs: job JBL 59/00001 holds a numbered sample with an
// item line and a group line, and a sample without a sample ID.
class StoredJobWindowTest : public RegistrationWindowTest {
protected:
    // Stores the job with the numbered sample first. After a load the order is the other way
    // round: index 0 is the sample without an ID and index 1 is 59-00001, and the tests below
    // index JobSamples accordingly.
    StoredJobWindowTest()
    {
        state.ReportFolder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
        QList<SampleRecord> samples{
            jobs.sample(
                "59-00001", jobs.riceType, "Lot 1",
                {jobs.item(jobs.moisture, 1, 100),
                 jobs.heavyMetalsLine({jobs.groupItem(jobs.lead, 2, 300), jobs.groupItem(jobs.cadmium, 3, 400)}, 650)}),
            jobs.sample(std::nullopt, jobs.wheatType, "Lot 2", {jobs.item(jobs.lead, 1, 300)}),
        };
        jobId = jobs.store(stored, samples);
    }

    // Setting the text alone does not load anything; the Return key in the box does. A window must
    // be open already.
    void enterBatch(const QString& batchNo)
    {
        control<QLineEdit>(window, "msk_reg_batch_no")->setText(batchNo);
        QTest::keyClick(control<QLineEdit>(window, "msk_reg_batch_no"), Qt::Key_Return);
    }
    // displayText() keeps the blanks of an input mask, so an empty batch box reads "__/_____";
    // text() would leave them out.
    QString shown(const QLineEdit* box) const { return box->displayText(); }
    // Looks through the application's top-level windows, since the prints open viewers of their
    // own. Hidden ones are left out because a closed viewer may still exist for a while. The order
    // of the result is not fixed.
    QList<QWidget*> viewers() const
    {
        QList<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<reporting::ui::frmReportViewer*>(w) && w->isVisible())
                found << w;
        return found;
    }
    void closeViewers()
    {
        // viewers() returns a list of its own, so closing a window does not disturb the loop.
        for (QWidget* viewer : viewers())
            viewer->close();
    }

    // Must stay above "stored", whose initialiser calls it; members are initialised in the order
    // they are declared.
    StoredJobs jobs{db()};
    JobHeader stored = jobs.header("59/00001");
    qint64 jobId = 0;
};

// Shows a box and keeps the receive date that the window shows meanwhile.
class DateWatchingPrompter : public widgets::Prompter {
public:
    // Puts itself in place of the installed prompter and remembers that one. The box is not owned
    // and has to outlive this object.
    explicit DateWatchingPrompter(const QLineEdit* box) : m_box(box), m_previous(Prompter::install(this)) {}
    // Gives the place back, so this object must be destroyed while the earlier prompter still
    // exists.
    ~DateWatchingPrompter() override { Prompter::install(m_previous); }
    widgets::MessageAnswer show(const widgets::MessageBoxRequest& request) override
    {
        // Read before the request is passed on, at the moment the box would be on screen. The
        // earlier prompter still records the box and supplies the answer.
        dateWhileShown = m_box->displayText();
        return m_previous->show(request);
    }
    QString dateWhileShown;

private:
    const QLineEdit* m_box;
    Prompter* m_previous;
};

} // namespace

TEST_F(StoredJobWindowTest, EnterInTheBatchBoxPutsTheStoredJobOnEveryPanel)
{
    openWindow();
    // The stored job has nothing for this field, so the load has to blank it; the empty entry
    // after "Bangkok" in the expected text checks that.
    control<QLineEdit>(window, "txt_reg_cer_add2")->setText("left from before");
    enterBatch("59/00001");
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();

    const RegistrationState& r = window->registration();
    EXPECT_FALSE(r.IsNewJob);
    EXPECT_EQ(r.LoadedBatchNo, "59/00001");
    // Filling the controls from the database must not count as an edit by the user.
    EXPECT_FALSE(r.HasUnsavedChanges);
    EXPECT_EQ(control<QLineEdit>(window, "txt_sam_reg_id")->text(), QString::number(jobId));
    EXPECT_EQ(control<QLineEdit>(window, "txt_systemdate")->text(), "2015-06-12 09:30:15.250");
    // Gathers the fields into one string, so a single comparison covers them and a failure shows
    // them together. The order here must match the expected text.
    const QStringList fields{shown(control<QLineEdit>(window, "msk_reg_rec_date")),
                             shown(control<QLineEdit>(window, "msk_reg_due_date")),
                             control<QComboBox>(window, "db_reg_staff")->currentText(),
                             shown(control<QLineEdit>(window, "msk_reg_invDate")),
                             control<QLineEdit>(window, "txt_reg_cus_name")->text(),
                             control<QLineEdit>(window, "txt_reg_cer_add")->text(),
                             control<QLineEdit>(window, "txt_reg_cer_name")->text(),
                             control<QLineEdit>(window, "txt_reg_inv_add")->text(),
                             control<QLineEdit>(window, "txt_reg_cer_add2")->text(),
                             control<QLineEdit>(window, "txt_reg_VAT")->text(),
                             control<QLineEdit>(window, "txt_reg_DIS")->text(),
                             control<QComboBox>(window, "db_reg_currency")->currentText(),
                             control<QLineEdit>(window, "txt_reg_ex_rate")->text(),
                             control<QComboBox>(window, "lbl_reg_ToP")->currentText(),
                             control<QPlainTextEdit>(window, "txt_reg_remarks")->toPlainText(),
                             control<QPlainTextEdit>(window, "txt_reg_note")->toPlainText(),
                             control<QComboBox>(window, "db_reg_check")->currentText(),
                             control<QComboBox>(window, "db_jbl_con")->currentText(),
                             control<QComboBox>(window, "cbo_reg_urgent")->currentText(),
                             control<QComboBox>(window, "cbo_reg_ma_sbs")->currentText(),
                             control<QComboBox>(window, "cbo_reg_status")->currentText(),
                             control<QLabel>(window, "lbl_iso_scope")->text()};
    EXPECT_EQ(
        fields.join(" | ").toStdString(),
        "12-06-2015 | 19-06-2015 | Malee | __-__-____ | Thai Rice Export | 12 Rama IV Road | Thai Rice Export Co. | Bangkok"
        " |  | 7 | 2.500000 | THB | 1 | 30 days | Keep dry | Two bags | Somchai | Sample is contained in plastic bag"
        " | Urgent | N/A | Sample Entered | In Scope");
    EXPECT_EQ(window->job().JobSampleCount(), 2);
    EXPECT_EQ(window->receipt->model()->rowCount(), 5);
    // 100 + 650 + 300, before discount and VAT. The group counts with its own price of 650, not
    // with its members' 300 + 400.
    EXPECT_EQ(control<QLabel>(window, "lbl_reg_total")->text(), "1,050.00");
    EXPECT_TRUE(control<QPushButton>(window, "cmd_jbi_del")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(window, "cmd_copy_job")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(window, "cmd_jbi_gsn")->isEnabled());
    // A stored job already has its number, so this button is off here; it comes on again for a
    // copy.
    EXPECT_FALSE(control<QPushButton>(window, "cmdBatchno")->isEnabled());
}

TEST_F(StoredJobWindowTest, ANumberNotStoredForTheKindClearsTheWindowForANewJob)
{
    // Three ways to miss: an incomplete number, a number stored under the other kind, and a
    // complete number that is not stored at all.
    for (const auto& [kind, batchNo] :
         std::vector<std::pair<QString, QString>>{{"L", "59/001"}, {"I", "59/00001"}, {"L", "59/00002"}}) {
        SCOPED_TRACE(qPrintable(kind + batchNo));
        if (window)
            discard();
        openWindow();
        // Loads the stored job first, so that the failed search has something to clear.
        enterBatch("59/00001");
        (kind == "L" ? control<QRadioButton>(window, "Option1") : control<QRadioButton>(window, "Option2"))->click();
        enterBatch(batchNo);
        ASSERT_FALSE(prompter.empty());
        EXPECT_EQ(prompter.last().title, "information");
        EXPECT_EQ(prompter.last().text, "Batch No. not found    ");
        EXPECT_EQ(prompter.last().kind, MessageKind::Information);
        EXPECT_EQ(window->job().JobSampleCount(), 0);
        EXPECT_EQ(shown(control<QLineEdit>(window, "msk_reg_batch_no")), "__/_____");
        EXPECT_TRUE(control<QLineEdit>(window, "txt_sam_reg_id")->text().isEmpty());
        EXPECT_TRUE(control<QLineEdit>(window, "txt_reg_cus_name")->text().isEmpty());
        EXPECT_TRUE(window->registration().IsNewJob);
        for (QWidget* button : {static_cast<QWidget*>(control<QPushButton>(window, "cmd_jbi_del")),
                                static_cast<QWidget*>(control<QPushButton>(window, "cmd_copy_job")),
                                static_cast<QWidget*>(control<QPushButton>(window, "cmdBatchno"))})
            EXPECT_FALSE(button->isEnabled()) << qPrintable(button->objectName());
        prompter.clear();
        // Closes the window through the registry and drops the pointer, so the next round starts
        // with a fresh window and not a dangling one.
        registry->close("frmSample_regisJBL");
        window = nullptr;
    }
}

TEST_F(StoredJobWindowTest, TheLoadRefusesWhileAnUnsavedSampleIdWouldBeLostAndAnEmptyBoxLoadsNothing)
{
    openWindow();
    enterBatch("59/00001");
    // Changes the ID in memory without saving it. Loading again, even the same job, would
    // overwrite it, so the load is refused and the ID has to be there afterwards.
    window->job().JobSamples[1].SampleNo = QStringLiteral("59-00099");
    enterBatch("59/00001");
    EXPECT_EQ(prompter.lastText(), "Sample ID has critical changed, please save this Batch ID");
    EXPECT_EQ(window->job().JobSamples[1].SampleNo, QStringLiteral("59-00099"));
    // Takes the unsaved ID away again so that it plays no part in the second half of the test.
    window->job().JobSamples[1].SampleNo.reset();

    prompter.clear();
    control<QLineEdit>(window, "msk_reg_batch_no")->clear();
    QTest::keyClick(control<QLineEdit>(window, "msk_reg_batch_no"), Qt::Key_Return);
    // Enter in an empty box is not a failed search: there is no "not found" message and the loaded
    // job stays.
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(window->job().JobSampleCount(), 2);
}

TEST_F(StoredJobWindowTest, TheLabManagerSeesAStoredJobWithTheEditingButtonsDisabled)
{
    // The role is set before the window opens, so the window has it from the start.
    state.CurrentRoleCode = pelmora::common::Role::fromStored(QStringLiteral("LM"));
    openWindow();
    enterBatch("59/00001");
    EXPECT_EQ(window->job().JobSampleCount(), 2);
    for (QWidget* button : {static_cast<QWidget*>(control<QPushButton>(window, "cmd_jbi_del")),
                            static_cast<QWidget*>(control<QPushButton>(window, "cmd_copy_job")),
                            static_cast<QWidget*>(control<QPushButton>(window, "cmd_jbi_gsn")),
                            static_cast<QWidget*>(control<QPushButton>(window, "Cmd_jbi_save"))})
        EXPECT_FALSE(button->isEnabled()) << qPrintable(button->objectName());
    // Called directly, because a click on a disabled button would do nothing. The handlers must
    // turn the role away themselves, without a box and without making the job a new one.
    window->cmd_copy_job_Click();
    window->cmd_jbi_del_Click();
    EXPECT_TRUE(prompter.empty());
    EXPECT_FALSE(window->registration().IsNewJob);
}

TEST_F(StoredJobWindowTest, CopyMakesANewUnsavedJobReceivedTodayByTheUser)
{
    // Raises the price after the job was stored at 100, so that the copy shows which of the two it
    // takes.
    jobs.catalogue.run("UPDATE item_maintance SET price = 120 WHERE id = :id", {{":id", jobs.moisture}});
    openWindow();
    enterBatch("59/00001");
    control<QLineEdit>(window, "txt_reg_inv")->setText("INV-9");
    // Setting the invoice text marks the job as changed. With the mark removed, the copy's own
    // message is the one box expected.
    window->registration().HasUnsavedChanges = false;
    QString dateWhileShown;
    {
        // Lives for the click alone; the end of the block puts the fixture's prompter back, so the
        // date is taken out first.
        DateWatchingPrompter watching(control<QLineEdit>(window, "msk_reg_rec_date"));
        control<QPushButton>(window, "cmd_copy_job")->click();
        dateWhileShown = watching.dateWhileShown;
    }
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "information");
    EXPECT_EQ(prompter.last().text, "Copy  Completed    ");
    // The message appears while the window still shows the old receive date; the server's date
    // goes in after the box is answered.
    EXPECT_EQ(dateWhileShown, "12-06-2015");

    const RegistrationState& r = window->registration();
    EXPECT_TRUE(r.IsNewJob);
    EXPECT_TRUE(r.HasUnsavedChanges);
    EXPECT_EQ(r.CurrentJobStatusText, "Sample Entered");
    EXPECT_TRUE(control<QLineEdit>(window, "txt_sam_reg_id")->text().isEmpty());
    EXPECT_EQ(shown(control<QLineEdit>(window, "msk_reg_batch_no")), "__/_____");
    EXPECT_EQ(shown(control<QLineEdit>(window, "msk_reg_rec_date")), common::ServerDate(db()));
    // Unlike the receive date, the due date is carried over from the stored job.
    EXPECT_EQ(shown(control<QLineEdit>(window, "msk_reg_due_date")), "19-06-2015");
    EXPECT_TRUE(control<QLineEdit>(window, "txt_reg_inv")->text().isEmpty());
    // The current user replaces both Malee, who received the job, and Somchai, who checked it.
    EXPECT_EQ(control<QComboBox>(window, "db_reg_staff")->currentText(), "Receptionist One");
    EXPECT_EQ(control<QComboBox>(window, "db_reg_check")->currentText(), "Receptionist One");
    // The copy does not keep the stored certificate name "Thai Rice Export Co." or the stored
    // discount of 2.5; it fills both in anew for the active customer.
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_cer_name")->text(), "Thai Rice Export");
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_DIS")->text(), "5.000000");
    // No sample number or line id may come along, since those belong to the rows of the old job.
    for (const SampleRecord& sample : window->job().JobSamples) {
        EXPECT_FALSE(sample.SampleNo);
        for (const workflow::TestLineRecord& line : sample.Lines)
            EXPECT_FALSE(line.Id);
    }
    // This is the Moisture line of the former 59-00001, at the catalogue's new price and not the
    // stored 100.
    EXPECT_EQ(window->job().JobSamples[1].Lines[1].Amount, 120);
    for (QWidget* button : {static_cast<QWidget*>(control<QPushButton>(window, "cmd_jbi_del")),
                            static_cast<QWidget*>(control<QPushButton>(window, "cmd_copy_job")),
                            static_cast<QWidget*>(control<QPushButton>(window, "cmd_jbi_gsn"))})
        EXPECT_FALSE(button->isEnabled()) << qPrintable(button->objectName());
    EXPECT_TRUE(control<QPushButton>(window, "cmdBatchno")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(window, "mskSampleID")->isEnabled());
    // Copying writes no job to the database; the original is still the one row.
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis"), 1);
}

TEST_F(StoredJobWindowTest, CopyOfAnInactiveCustomersJobKeepsTheNameAndDropsTheCertificateCustomer)
{
    // Done before the load, so the copy meets a customer that is no longer active.
    jobs.catalogue.run("UPDATE customer SET active = 'N' WHERE id = :id", {{":id", jobs.customer}});
    openWindow();
    enterBatch("59/00001");
    control<QPushButton>(window, "cmd_copy_job")->click();
    // Name and address come over from the stored job, while the certificate name, the invoice
    // address and the discount, which an active customer would fill in, end up empty or zero.
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_cus_name")->text(), "Thai Rice Export");
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_cer_add")->text(), "12 Rama IV Road");
    EXPECT_TRUE(control<QLineEdit>(window, "txt_reg_cer_name")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(window, "txt_reg_inv_add")->text().isEmpty());
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_DIS")->text(), "0.000000");
}

TEST_F(StoredJobWindowTest, DeleteAsksThenRemovesTheJobAndStartsANewOne)
{
    openWindow();
    enterBatch("59/00001");
    // Queues a No for the first click, which must leave the job in place.
    prompter.answerNext({MessageAnswer::No});
    control<QPushButton>(window, "cmd_jbi_del")->click();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Confirm Delete");
    EXPECT_EQ(prompter.last().text, "Are you sure you want to delete Batch no. JBL59/00001");
    EXPECT_EQ(prompter.last().kind, MessageKind::WarningQuestion);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis"), 1);

    // No answer is queued this time, and the prompter's own reply lets the deletion go ahead.
    control<QPushButton>(window, "cmd_jbi_del")->click();
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group"), 0);
    EXPECT_EQ(window->job().JobSampleCount(), 0);
    EXPECT_TRUE(window->registration().IsNewJob);
    EXPECT_TRUE(window->registration().LoadedBatchNo.isEmpty());
    EXPECT_FALSE(control<QPushButton>(window, "cmd_jbi_del")->isEnabled());
    // One question for each of the two clicks; a completed deletion shows no further message.
    EXPECT_EQ(prompter.boxes().size(), 2);
}

TEST_F(StoredJobWindowTest, DeleteRefusesALaterNumberAndAnAssignedJob)
{
    // The later number belongs to the other kind, I, and still blocks the deletion: the last
    // number is judged across kinds.
    jobs.storeSimpleJob("59/00002", "I", "59-00002");
    openWindow();
    enterBatch("59/00001");
    control<QPushButton>(window, "cmd_jbi_del")->click();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Warning");
    EXPECT_EQ(prompter.last().text, "You can only delete last batch number");
    EXPECT_EQ(prompter.last().kind, MessageKind::Information);

    // Moves the other job below 59/00001, so the number rule no longer applies and the assignment
    // check is reached. The window is not reloaded, so the button has to look at the current rows.
    db::execute(db(), "UPDATE sample_regis SET batch_no = '59/00000' WHERE regis_flag = 'I'");
    db::execute(db(), "UPDATE sample_regis_detail SET status = 'A'");
    control<QPushButton>(window, "cmd_jbi_del")->click();
    EXPECT_EQ(prompter.lastText(), "Job has assigned, cannot delete this batch");
    // Both refusals come before the confirmation question, so each click shows one box.
    EXPECT_EQ(prompter.boxes().size(), 2);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis"), 2);
}

TEST_F(StoredJobWindowTest, TheJobPickListLoadsThePickAndACancelChangesNothing)
{
    jobs.storeSimpleJob("59/00002", "L", "59-00002");
    openWindow();
    enterBatch("59/00001");
    // Leaves an unsaved edit, so that the picks below have something to ask about.
    control<QLineEdit>(window, "txt_reg_cus_name")->setText("edited");
    control<QToolButton>(window, "Command4")->click();
    EXPECT_EQ(jobPickerOpenings, 1);
    // No pick is set yet, so the picker acts as cancelled. The question about saving waits for a
    // pick and does not come up.
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_cus_name")->text(), "edited");
    EXPECT_EQ(window->registration().LoadedBatchNo, "59/00001");

    // Yes saves first; a refused save stops the pick.
    pickedJob = QStringLiteral("59/00002");
    // An empty due date makes the save fail, which is how the Yes below comes to be refused.
    control<QLineEdit>(window, "msk_reg_due_date")->setText("");
    prompter.answerNext({MessageAnswer::Yes});
    control<QToolButton>(window, "Command4")->click();
    ASSERT_EQ(prompter.boxes().size(), 2);
    EXPECT_EQ(prompter.boxes()[0].text, "Do you want to save Batch No: 59/00001 ?");
    EXPECT_EQ(prompter.boxes()[1].text, "Please enter Due date ");
    EXPECT_EQ(window->registration().LoadedBatchNo, "59/00001");
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_cus_name")->text(), "edited");

    prompter.clear();
    // No gives up the edit, and the picked job loads without an attempt to save.
    prompter.answerNext({MessageAnswer::No});
    control<QToolButton>(window, "Command4")->click();
    EXPECT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(window->registration().LoadedBatchNo, "59/00002");
    EXPECT_EQ(shown(control<QLineEdit>(window, "msk_reg_batch_no")), "59/00002");
    EXPECT_FALSE(window->registration().HasUnsavedChanges);
}

TEST_F(StoredJobWindowTest, ThePrintsOpenTheChosenSamplesReportsAndTheReceiptFollowsTheESignature)
{
    openWindow();
    enterBatch("59/00001");
    SamplePrints* prints = window->prints;
    prints->cmd_jbi_rep_Click();
    // Straight after a load no sample has been chosen, so the receipt opens no viewer.
    EXPECT_TRUE(viewers().isEmpty());

    // Index 1 is the numbered sample, 59-00001.
    window->job().CurrentSampleIndex = 1;
    prints->cmd_jbi_rep_Click();
    ASSERT_EQ(viewers().size(), 1);
    auto* receipt = qobject_cast<reporting::ui::frmReportViewer*>(viewers().first());
    // The viewer fills its report over time, so its text and record count are read after it is
    // whole.
    pelmora::test::WaitUntilWhole(*receipt);
    EXPECT_EQ(receipt->report().name(), "ReceiptOfSample_1.rpt");
    EXPECT_TRUE(receipt->report().text().contains("Analysis fee (THB)"));
    EXPECT_TRUE(receipt->report().text().contains("Moisture | ICP-OES | 100.00"));
    // The signature box is still ticked here, and a signed receipt may not be exported; with the
    // box cleared below, the receipt can be.
    EXPECT_FALSE(receipt->exportEnabled());
    // A signed print must not leave the shared flag set for later prints.
    EXPECT_FALSE(state.PrintWithESignature);
    closeViewers();

    control<QCheckBox>(window, "chk_eSig")->setChecked(false);
    prints->cmd_jbi_rep_Click();
    prints->cmd_jbi_label_Click();
    prints->Command5_Click();
    QStringList names;
    for (QWidget* viewer : viewers()) {
        auto* v = qobject_cast<reporting::ui::frmReportViewer*>(viewer);
        pelmora::test::WaitUntilWhole(*v);
        names << v->report().name();
        EXPECT_TRUE(v->exportEnabled()) << qPrintable(v->report().name());
        EXPECT_EQ(v->report().recordCount() > 0, true) << qPrintable(v->report().name());
    }
    // The viewers come in no fixed order. The sort is case-sensitive, which puts "label.rpt" after
    // the capitalised names.
    names.sort();
    EXPECT_EQ(names.join(" ").toStdString(), "PackagingDetail.rpt ReceiptOfSample_1.rpt label.rpt");
    closeViewers();

    // The sample without a sample ID prints "N/A", which matches no stored sample; a blank ID is refused.
    window->job().CurrentSampleIndex = 0;
    prints->cmd_jbi_label_Click();
    ASSERT_EQ(viewers().size(), 1);
    auto* label = qobject_cast<reporting::ui::frmReportViewer*>(viewers().first());
    pelmora::test::WaitUntilWhole(*label);
    EXPECT_EQ(label->report().recordCount(), 0);
    closeViewers();
    window->job().JobSamples[0].SampleNo = QString::fromLatin1("");
    prints->cmd_jbi_label_Click();
    EXPECT_EQ(prompter.last().title, "warning");
    EXPECT_EQ(prompter.last().text, "Sample ID is null    ");
    prints->Command5_Click();
    EXPECT_EQ(prompter.last().text, "Please save and generate Sample ID");
    prints->cmd_jbi_rep_Click();
    EXPECT_EQ(prompter.last().text, "Please save and generate Sample ID");
    EXPECT_EQ(prompter.last().kind, MessageKind::Warning);
    EXPECT_TRUE(viewers().isEmpty());
    window->job().JobSamples[0].SampleNo.reset();
}

TEST_F(StoredJobWindowTest, TheExchangeRateShowsAsTheCurrencyTableHoldsIt)
{
    db::execute(db(), "UPDATE currency SET ex_rate = 35.5 WHERE code = 'USD'");
    // The job gets the same currency and rate as the table, so the load and the copy should both
    // show 35.5.
    db::execute(db(), "UPDATE sample_regis SET currency_id = 2, ex_rate = 35.5 WHERE id = :job", {{":job", jobId}});
    openWindow();
    QStringList seen{control<QLineEdit>(window, "txt_reg_ex_rate")->text()};
    enterBatch("59/00001");
    seen << control<QLineEdit>(window, "txt_reg_ex_rate")->text();
    // NEW drops the loaded job, and the rate goes back to the 1 of a blank window.
    control<QPushButton>(window, "cmd_jbi_new")->click();
    seen << control<QLineEdit>(window, "txt_reg_ex_rate")->text();
    enterBatch("59/00001");
    control<QPushButton>(window, "cmd_copy_job")->click();
    seen << control<QLineEdit>(window, "txt_reg_ex_rate")->text();
    // Choosing a currency by hand replaces the rate at once, in both directions.
    control<QComboBox>(window, "db_reg_currency")->setCurrentText("THB");
    seen << control<QLineEdit>(window, "txt_reg_ex_rate")->text();
    control<QComboBox>(window, "db_reg_currency")->setCurrentText("USD");
    seen << control<QLineEdit>(window, "txt_reg_ex_rate")->text();
    // The rate appears without padding zeros, unlike the discount box, which shows 2.5 as
    // "2.500000".
    EXPECT_EQ(seen, QStringList({"1", "35.5", "1", "35.5", "1", "35.5"})) << "blank, loaded, NEW, COPY, THB, USD";
    // The copy was never saved, so the test ends by discarding it.
    discard();
}
