/*
 * Drives the registration window through its named controls and checks the shown texts, the job
 * model, the recorded message boxes and, in one test, the stored status. A test first puts into
 * the database and the hand-off what the window must find on opening, then calls openWindow.
 * Samples are placed straight into the job model, which the window takes over when something makes
 * it recompute. Answers to questions are queued before the step that asks. Tests that close the
 * window set the pointer to null, and unstored sample numbers are cleared at the end, because both
 * matter to the fixture's closing.
 */
#include "JobModelFixtures.h"
#include "RegistrationWindowFixture.h"
#include "StoredJobs.h"

#include "common/ServerDates.h"
#include "db/Query.h"
#include "registration/ui/CustomerPanel.h"
#include "registration/ui/InformationPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleEntryPanel.h"
#include "registration/ui/TermsPanel.h"
#include "registration/ui/TotalsPanel.h"
#include "support/WorkflowJobs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;
using namespace pelmora::registration::ui;
using pelmora::test::WorkflowJobs;
using widgets::MessageAnswer;

namespace {

QStringList items(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The number is set on the record alone; nothing is stored, so the window's check finds it unknown
// unless a test adds a line with it.
SampleRecord numberedSample(const QString& sampleNo)
{
    SampleRecord record = sample(QStringLiteral("rice"), {itemLine(1, QStringLiteral("Moisture"))});
    record.SampleNo = sampleNo;
    return record;
}

// In the order total, net after discount, VAT, grand total, as formatted text, so the rounding is
// compared too.
QStringList shownTotals(const TotalsPanel* totals)
{
    return {control<QLabel>(totals, "lbl_reg_total")->text(), control<QLabel>(totals, "lbl_reg_net_total")->text(),
            control<QLabel>(totals, "txt_reg_VATX")->text(), control<QLabel>(totals, "lbl_reg_grand")->text()};
}

const QStringList kReportsL{"N/A", "SBS RICE SHIPMENT", "SBS RICE PRE-SHIPMENT", "MA RICE SHIPMENT",
                            "MA RICE PRE-SHIPMENT"};
const QStringList kReportsI{"N/A", "LOADING", "PRE-LOADING", "SUPERVISE"};

} // namespace

TEST_F(RegistrationWindowTest, OpensFromReceiptOnABlankJobOfKindL)
{
    ASSERT_NE(openWindow(), nullptr);
    EXPECT_EQ(window->windowTitle(), "JBL");
    EXPECT_TRUE(control<QRadioButton>(window, "Option1")->isChecked());
    EXPECT_EQ(items(control<QComboBox>(window, "cbo_reg_ma_sbs")), kReportsL);
    EXPECT_TRUE(control<QLabel>(window, "Label19")->isHidden());
    EXPECT_EQ(control<QLineEdit>(window, "msk_reg_rec_date")->displayText(), common::ServerDate(db()));
    // displayText keeps the blanks of the input mask, which text() would strip, so an empty field
    // shows its full pattern.
    EXPECT_EQ(control<QLineEdit>(window, "msk_reg_due_date")->displayText(), "__-__-____");
    EXPECT_EQ(control<QLineEdit>(window, "msk_reg_batch_no")->displayText(), "__/_____");
    EXPECT_EQ(control<QComboBox>(window, "db_reg_currency")->currentText(), "THB");
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_ex_rate")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_VAT")->text(), "7");
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_DIS")->text(), "0.000000");
    EXPECT_EQ(control<QLabel>(window, "lbl_reg_total")->text(), "0.00");
    EXPECT_EQ(control<QLabel>(window, "lbl_reg_grand")->text(), "0.00");
    EXPECT_EQ(control<QComboBox>(window, "cbo_reg_status")->currentText(), "Sample Entered");
    EXPECT_EQ(items(control<QComboBox>(window, "cbo_reg_status")).size(), 8);
    EXPECT_EQ(control<QComboBox>(window, "cbo_reg_urgent")->currentText(), "Regular");
    EXPECT_EQ(control<QComboBox>(window, "lbl_reg_ToP")->itemText(0), "");
    EXPECT_EQ(control<QComboBox>(window, "db_reg_staff")->currentText(), "Receptionist One");
    EXPECT_EQ(control<QLabel>(window, "lbl_iso_scope")->text(), "In Scope");
    EXPECT_TRUE(control<QPushButton>(window, "Cmd_jbi_save")->isEnabled());
    for (QWidget* disabled : {static_cast<QWidget*>(control<QPushButton>(window, "cmd_copy_job")),
                              static_cast<QWidget*>(control<QPushButton>(window, "cmd_jbi_del")),
                              static_cast<QWidget*>(control<QPushButton>(window, "cmd_jbi_gsn")),
                              static_cast<QWidget*>(control<QToolButton>(window, "cmd_jbi_rep"))})
        EXPECT_FALSE(disabled->isEnabled()) << qPrintable(disabled->objectName());
    // Opening must not count as a change, or closing an untouched window would ask to save.
    EXPECT_FALSE(window->registration().HasUnsavedChanges);
    EXPECT_TRUE(prompter.empty());
}

TEST_F(RegistrationWindowTest, OpensOnAChosenJobOfKindI)
{
    // The job is stored under the bare number, while the hand-off names it with the prefix JBI.
    // Both must be in place before openWindow.
    StoredJobs(db()).storeSimpleJob("59/00001", "I", "59-00001");
    state.handOff.RegistrationOpenBlank = false;
    state.handOff.SelectedJobNo = QStringLiteral("JBI59/00001");
    ASSERT_NE(openWindow(), nullptr);
    EXPECT_TRUE(control<QRadioButton>(window, "Option2")->isChecked());
    EXPECT_EQ(window->registration().CurrentRegisFlag, "I");
    EXPECT_FALSE(control<QLabel>(window, "Label19")->isHidden());
    EXPECT_EQ(control<QLabel>(window, "Label19")->text(), "Lab Iden :");
    EXPECT_EQ(items(control<QComboBox>(window, "cbo_reg_ma_sbs")), kReportsI);
    EXPECT_EQ(control<QLineEdit>(window, "msk_reg_batch_no")->displayText(), "59/00001");
    EXPECT_FALSE(window->registration().IsNewJob);
    EXPECT_EQ(window->job().JobSampleCount(), 1);
    EXPECT_TRUE(prompter.empty());
}

TEST_F(RegistrationWindowTest, TheKindSwitchRefillsTheReportTypesEvenWhenNewRefuses)
{
    openWindow();
    control<QRadioButton>(window, "Option2")->click();
    EXPECT_EQ(items(control<QComboBox>(window, "cbo_reg_ma_sbs")), kReportsI);
    control<QRadioButton>(window, "Option1")->click();
    EXPECT_EQ(items(control<QComboBox>(window, "cbo_reg_ma_sbs")), kReportsL);

    // No stored line has this number, so starting a new job is refused; the report types must
    // follow the radio button all the same, and the sample must stay.
    window->job().JobSamples = {numberedSample("59-00009")};
    control<QRadioButton>(window, "Option2")->click();
    EXPECT_EQ(prompter.lastText(), "Sample ID has critical changed, please save this Batch ID");
    EXPECT_EQ(items(control<QComboBox>(window, "cbo_reg_ma_sbs")), kReportsI);
    EXPECT_EQ(window->job().JobSamples.size(), 1);
    window->job().JobSamples.clear();
}

// One line with 59-00001 is stored. Two samples carrying that number make one distinct number
// against one stored, so they match; 59-00001 with 59-00002 makes two against one and is refused.
// Counting samples instead would refuse the first case too.
TEST_F(RegistrationWindowTest, TheStoredSampleIdCheckComparesDistinctNumbers)
{
    WorkflowJobs jobs(db());
    jobs.addItemLine(jobs.addJob("59/00001"), "59-00001", "SE");
    openWindow();
    // Two samples with one stored number: NEW goes on.
    window->job().JobSamples = {numberedSample("59-00001"), numberedSample("59-00001")};
    window->cmd_jbi_new_Click();
    EXPECT_TRUE(prompter.empty());
    EXPECT_TRUE(window->job().JobSamples.isEmpty());
    // One number that no line has: NEW is refused and the job stays.
    window->job().JobSamples = {numberedSample("59-00001"), numberedSample("59-00002")};
    window->cmd_jbi_new_Click();
    EXPECT_EQ(prompter.lastText(), "Sample ID has critical changed, please save this Batch ID");
    EXPECT_EQ(window->job().JobSamples.size(), 2);
    window->job().JobSamples.clear();
}

// Dates as day-month-year text and the days as typed, which may be empty or a fraction.
struct DueCase {
    const char* received;
    const char* days;
    const char* due;
};

TEST_F(RegistrationWindowTest, TheDueDateCountsWorkingDaysFromTheReceivedDate)
{
    db::execute(db(),
                "INSERT INTO holiday (holiday, system_staff, system_date) VALUES ('2015-06-22', 1, '2015-01-01')");
    openWindow();
    InformationPanel* info = window->information;
    // 12-06-2015 is a Friday: one day gives Saturday, which counts as a working day, and two give
    // Monday, past the Sunday. Half a day or no entry leaves the date alone, even on a Sunday. The
    // cases share one window and their order matters: the impossible date keeps the 14-06-2015
    // that the case before it left.
    const QList<DueCase> cases{
        {"12-06-2015", "1", "13-06-2015"},  {"12-06-2015", "2", "15-06-2015"},
        {"19-06-2015", "2", "23-06-2015"}, // Sunday 21 and the holiday on Monday 22 skipped
        {"12-06-2015", ".5", "12-06-2015"}, {"14-06-2015", "", "14-06-2015"},
        {"31-02-2015", "3", "14-06-2015"}, // no such date: the due date stays
    };
    for (const DueCase& c : cases) {
        control<QLineEdit>(info, "msk_reg_rec_date")->setText(c.received);
        control<QLineEdit>(info, "txt_plus_due")->setText(c.days);
        // setText does not emit editingFinished, so the calculation is called directly.
        info->computeDueDate();
        EXPECT_EQ(control<QLineEdit>(info, "msk_reg_due_date")->displayText(), c.due) << c.received << " + " << c.days;
    }
}

TEST_F(RegistrationWindowTest, TheTotalsFollowTheRatesTyped)
{
    openWindow();
    workflow::TestLineRecord line = itemLine(1, QStringLiteral("Moisture"));
    line.Amount = 1000;
    window->job().JobSamples = {sample(QStringLiteral("rice"), {line})};
    // The samples were set without the window's knowledge; the list and the totals take them over
    // here.
    window->RefreshReceiptList();
    TotalsPanel* totals = window->totals;
    control<QLineEdit>(totals, "txt_reg_DIS")->clear();
    QTest::keyClicks(control<QLineEdit>(totals, "txt_reg_DIS"), "10");
    // 10 % off 1,000 leaves 900; 7 % VAT on that is 63, together 963.
    EXPECT_EQ(shownTotals(totals), (QStringList{"1,000.00", "900.00", "63.00", "963.00"}));
    EXPECT_TRUE(window->registration().HasUnsavedChanges);

    window->job().JobSamples.first().Lines.first().Amount = 10;
    window->RefreshReceiptList();
    control<QLineEdit>(totals, "txt_reg_DIS")->clear();
    QTest::keyClicks(control<QLineEdit>(totals, "txt_reg_DIS"), "12.351");
    // 10 less 12.351 % is 8.7649, shown as 8.76, and 7 % VAT comes to 0.61. The grand total builds
    // on the rounded net: 8.76 + 0.61 = 9.37, where unrounded amounts would give 9.38.
    EXPECT_EQ(shownTotals(totals), (QStringList{"10.00", "8.76", "0.61", "9.37"}));
}

TEST_F(RegistrationWindowTest, ARateThatIsNoNumberIsRefusedAndEmptied)
{
    openWindow();
    TotalsPanel* totals = window->totals;
    // setText leaves the cursor at the end, so the typed point turns 1.2 into "1.2.", which is no
    // number.
    control<QLineEdit>(totals, "txt_reg_DIS")->setText("1.2");
    control<QLineEdit>(totals, "txt_reg_DIS")->setFocus();
    QTest::keyClicks(control<QLineEdit>(totals, "txt_reg_DIS"),
                     "x."); // the letter never arrives; the second point does
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Warning ");
    EXPECT_EQ(prompter.last().text, "Discount is invalid format number ");
    EXPECT_EQ(control<QLineEdit>(totals, "txt_reg_DIS")->text(), "");
    control<QLineEdit>(totals, "txt_reg_VAT")->clear();
    QTest::keyClicks(control<QLineEdit>(totals, "txt_reg_VAT"), "7.5");
    // Here the point does not get through, unlike in the discount field: typing 7.5 leaves 75.
    EXPECT_EQ(control<QLineEdit>(totals, "txt_reg_VAT")->text(), "75");
}

TEST_F(RegistrationWindowTest, AnExchangeRateOfZeroShowsNoPricesOrTotals)
{
    db::execute(
        db(), "INSERT INTO currency (code, name, ex_rate, country, active) VALUES ('XXX', 'NONE', 0, 'NOWHERE', 'A')");
    openWindow();
    workflow::TestLineRecord line = itemLine(1, QStringLiteral("Moisture"));
    line.Amount = 100;
    window->job().JobSamples = {sample(QStringLiteral("rice"), {line})};
    control<QComboBox>(window, "db_reg_currency")->setCurrentText("XXX");
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_ex_rate")->text(), "0");
    EXPECT_EQ(control<QLabel>(window, "lbl_reg_total")->text(), "");
    EXPECT_EQ(control<QLabel>(window, "lbl_reg_grand")->text(), "");
    // A rate of zero gives no total at all rather than 0, in the registration data as on the
    // labels.
    EXPECT_EQ(window->registration().JobTotalAmount, std::nullopt);
    // A currency without a rate gives way to THB.
    control<QComboBox>(window, "db_reg_currency")->setCurrentText("USD");
    EXPECT_EQ(control<QComboBox>(window, "db_reg_currency")->currentText(), "THB");
    // THB has the rate 1, so 100 comes back unchanged; changing the currency recomputes from the
    // job model without a call to RefreshReceiptList.
    EXPECT_EQ(control<QLabel>(window, "lbl_reg_total")->text(), "100.00");
}

TEST_F(RegistrationWindowTest, ClosingAsksOnlyWhenSomethingChanged)
{
    openWindow();
    // The close goes to the widget around the form, and its result tells whether the close was
    // accepted.
    EXPECT_TRUE(window->parentWidget()->close());
    EXPECT_TRUE(prompter.empty());
    // The destructor would otherwise write to the closed window.
    window = nullptr;

    openWindow();
    QTest::keyClicks(control<QLineEdit>(window, "txt_reg_cus_name"), "Thai Rice Export");
    // Queued first, because the question is asked and answered inside close().
    prompter.answerNext({MessageAnswer::No});
    EXPECT_TRUE(window->parentWidget()->close());
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Confirm save data");
    EXPECT_EQ(prompter.last().text, "Do you want to save Batch No: __/_____ ?");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Question);
    window = nullptr;
}

TEST_F(RegistrationWindowTest, AFailedSaveKeepsTheWindowOpenAndUnstoredSampleIdsStopTheClose)
{
    openWindow();
    QTest::keyClicks(control<QLineEdit>(window, "txt_reg_cus_name"), "Thai Rice Export");
    // Yes tries to save, but a job with little more than a customer name does not get stored, and
    // the close is refused.
    prompter.answerNext({MessageAnswer::Yes});
    EXPECT_FALSE(window->parentWidget()->close());
    EXPECT_TRUE(registry->isOpen("frmSample_regisJBL"));

    prompter.clear();
    window->job().JobSamples = {numberedSample("59-00007")};
    // The click brings up the sample number message alone; the save question does not follow,
    // though the typed name is still unsaved.
    QTest::mouseClick(window->totals, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(registry->isOpen("frmSample_regisJBL"));
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().text, "Sample ID has critical changed, please save this Batch ID");
    window->job().JobSamples.clear();
}

TEST_F(RegistrationWindowTest, LeavingAStoredJobWithoutSavingRollsItsStatusUp)
{
    WorkflowJobs jobs(db());
    const qint64 job = jobs.addJob("59/00001", "SE");
    // The job stands at SE while its one line has reached A, so the two statuses differ until the
    // line's status is rolled up.
    jobs.addItemLine(job, "59-00001", "A");
    openWindow();
    // The stored job is chosen by its number in the batch field. Answering No gives up the edits,
    // yet the status in the database must still move from SE to A.
    control<QLineEdit>(window, "msk_reg_batch_no")->setText("59/00001");
    prompter.answerNext({MessageAnswer::No});
    EXPECT_TRUE(window->parentWidget()->close());
    window = nullptr;
    db::Query q(db(), "SELECT status FROM sample_regis WHERE id = :id");
    q.bind(":id", job);
    EXPECT_EQ(q.scalar()->toString(), "A");
}

TEST_F(RegistrationWindowTest, TheListHeightSwitchCoversTheTerms)
{
    openWindow();
    EXPECT_EQ(window->receipt->listHeightTwips(), 2760);
    control<QToolButton>(window, "cmd_exp_lv")->click();
    EXPECT_EQ(window->receipt->listHeightTwips(), 5650);
    EXPECT_TRUE(window->terms->isHidden());
    control<QToolButton>(window, "cmd_exp_lv")->click();
    EXPECT_EQ(window->receipt->listHeightTwips(), 2760);
    EXPECT_FALSE(window->terms->isHidden());
}
