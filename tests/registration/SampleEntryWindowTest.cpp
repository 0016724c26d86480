/*
 * Drives the registration window through clicks, typed text and direct handler calls, then
 * compares the controls with the job in memory, the recorded messages and, for generated numbers,
 * the database. The fixture stores one job before a window exists; tests about stored samples load
 * it through openStoredJob, while tests about new entries start from an empty window. Clicking a
 * list row loads its sample into the entry panel, and later edits are checked on both sides. The
 * sample type picker, the detail window and the message boxes are represented by fixture values,
 * which a test sets or resets before the click that depends on them.
 */
#include "RegistrationWindowFixture.h"
#include "StoredJobs.h"

#include "db/Query.h"
#include "registration/ui/InformationPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/ReceiptListModel.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleEntryPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;
using namespace pelmora::registration::ui;
using widgets::MessageKind;

namespace {

// The registration window over stored job JBL 59/00001, as the list shows it: a rice sample without
// an ID (Lead: row 1), then sample 59-00001 (Moisture, then Heavy metals of Lead and Cadmium: rows
// 2 to 5).
class SampleEntryWindowTest : public RegistrationWindowTest {
protected:
    // Stores the numbered sample first, although the loaded job puts the one without an ID first:
    // JobSamples[0] is Lot 2 and JobSamples[1] is Lot 1. A query ordered by row id therefore sees
    // the samples the other way round.
    SampleEntryWindowTest()
    {
        QList<SampleRecord> samples{
            jobs.sample(
                "59-00001", jobs.riceType, "Lot 1",
                {jobs.item(jobs.moisture, 1, 100),
                 jobs.heavyMetalsLine({jobs.groupItem(jobs.lead, 2, 300), jobs.groupItem(jobs.cadmium, 3, 400)}, 650)}),
            jobs.sample(std::nullopt, jobs.riceType, "Lot 2", {jobs.item(jobs.lead, 1, 300)}),
        };
        JobHeader header = jobs.header("59/00001");
        jobId = jobs.store(header, samples);
    }

    // Loads the job by typing its number and pressing Return, so that the window's own code fills
    // the fields and the list. It must return void because ASSERT_EQ leaves the function with a
    // plain return; a failure ends this helper, not the calling test.
    void openStoredJob()
    {
        openWindow();
        control<QLineEdit>(window, "msk_reg_batch_no")->setText("59/00001");
        QTest::keyClick(control<QLineEdit>(window, "msk_reg_batch_no"), Qt::Key_Return);
        ASSERT_EQ(window->job().JobSampleCount(), 2);
    }
    // Turns the tests' row numbers, which start at 1, into a point: row 4 is model index 3.
    // visualRect answers in viewport coordinates, which is why clickRow sends its click to the
    // viewport and not to the tree view.
    QPoint rowCentre(int number) const
    {
        QTreeView* list = control<QTreeView>(window, "LVreceipt");
        return list->visualRect(window->receipt->model()->index(number - 1, 0)).center();
    }
    // For the right button the closing timer is queued before the click, because a menu that runs
    // its own event loop would keep mouseClick from returning until it is closed.
    void clickRow(int number, Qt::MouseButton button = Qt::LeftButton)
    {
        if (button == Qt::RightButton) // the menu opens; close it without choosing
            QTimer::singleShot(0, [] {
                if (QWidget* menu = QApplication::activePopupWidget())
                    menu->close();
            });
        QTest::mouseClick(control<QTreeView>(window, "LVreceipt")->viewport(), button, {}, rowCentre(number));
    }
    // setText fills the box at once without keystrokes, so the Return key is what submits the
    // number.
    void typeSampleId(const QString& sampleNo)
    {
        QLineEdit* box = control<QLineEdit>(window, "mskSampleID");
        box->setFocus();
        box->setText(sampleNo);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // batchNo is a QVariant so that a null one stores NULL, which is a booking tied to no batch.
    void book(qint64 staffId, const QVariant& batchNo, const QString& sampleNo, const QString& status)
    {
        db::execute(
            db(),
            "INSERT INTO booking (system_date, staff_id, batch_no, sample_no, type, status) VALUES ('2016-03-01', :staff, :batch, :sample, 'I', :status)",
            {{":staff", staffId}, {":batch", batchNo}, {":sample", sampleNo}, {":status", status}});
    }
    // Lines handed back by the analysis picker, as its OK does.
    void handBack(QList<workflow::TestLineRecord> lines)
    {
        // The list, its count and the done flag belong together and are set as one step; the tests
        // then call cmd_reg_add_Click to turn the lines into a sample.
        window->job().WorkTestLines = lines;
        window->job().WorkTestLineCount = int(lines.size());
        window->job().WorkTestLinesDone = true;
    }
    // Reads the job's rows in stored order and skips those without an item id. For the fixture's
    // job this leaves one value per sample, Lot 1 before Lot 2, and an empty string stands for a
    // sample not numbered yet.
    QStringList linesSampleNos()
    {
        db::Query q(
            db(),
            "SELECT sample_no FROM sample_regis_group WHERE sample_regis_id = :job AND item_maintance_id IS NOT NULL ORDER BY id");
        q.bind(":job", jobId).exec();
        QStringList numbers;
        while (q.next())
            numbers << q.text(0);
        return numbers;
    }

    // Built from the base fixture's db() before the constructor body runs, which already needs it
    // to store the job.
    StoredJobs jobs{db()};
    qint64 jobId = 0;
};

// A value in pickedSampleType is the picker's answer and an empty one is its Cancel. The expected
// code and name are made from the id: an id of 7 would give T7 and Type 7. After the Cancel the
// type stays, and so does the description typed in between.
TEST_F(SampleEntryWindowTest, ThePickerGivesTheTypeAndItsCancelChangesNothing)
{
    openWindow();
    SampleEntryPanel* entry = window->sampleEntry;
    pickedSampleType = jobs.wheatType;
    pickedSampleTypeCommodity = "RC01 Rice";
    QTest::mouseClick(control<QToolButton>(entry, "cmd_jbl_sam"), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(entry, "txt_reg_sam_id")->text(), QString::number(jobs.wheatType));
    EXPECT_EQ(control<QLineEdit>(entry, "txt_reg_sam_code")->text(), QString("T%1").arg(jobs.wheatType));
    EXPECT_EQ(control<QLineEdit>(entry, "txt_reg_sam_name")->text(), QString("Type %1").arg(jobs.wheatType));
    EXPECT_EQ(control<QComboBox>(entry, "db_reg_commodity")->currentText(), "RC01 Rice");
    EXPECT_TRUE(control<QToolButton>(entry, "cmd_reg_group")->isEnabled());

    control<QLineEdit>(entry, "txt_reg_sam_des")->setText("Lot 9");
    pickedSampleType.reset();
    QTest::mouseClick(control<QToolButton>(entry, "cmd_jbl_sam"), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(entry, "txt_reg_sam_id")->text(), QString::number(jobs.wheatType));
    EXPECT_EQ(control<QLineEdit>(entry, "txt_reg_sam_name")->text(), QString("Type %1").arg(jobs.wheatType));
    EXPECT_EQ(control<QLineEdit>(entry, "txt_reg_sam_des")->text(), "Lot 9");
}

// A code that is found fills id, name and commodity without a message. One that is not found
// clears those three, so that nothing of WHEAT stays beside BARLEY, but keeps the typed code for
// correction.
TEST_F(SampleEntryWindowTest, TheCodeLookupFindsATypeOrSaysNotFound)
{
    openWindow();
    SampleEntryPanel* entry = window->sampleEntry;
    control<QLineEdit>(entry, "txt_reg_sam_code")->setText("WHEAT");
    QTest::keyClick(control<QLineEdit>(entry, "txt_reg_sam_code"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(entry, "txt_reg_sam_id")->text(), QString::number(jobs.wheatType));
    EXPECT_EQ(control<QLineEdit>(entry, "txt_reg_sam_name")->text(), "Type WHEAT");
    EXPECT_EQ(control<QComboBox>(entry, "db_reg_commodity")->currentText(), "RC01 Rice");
    EXPECT_TRUE(prompter.empty());

    control<QLineEdit>(entry, "txt_reg_sam_code")->setText("BARLEY");
    QTest::keyClick(control<QLineEdit>(entry, "txt_reg_sam_code"), Qt::Key_Return);
    EXPECT_EQ(prompter.lastText(), "Search not found         ");
    EXPECT_TRUE(control<QLineEdit>(entry, "txt_reg_sam_id")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(entry, "txt_reg_sam_name")->text().isEmpty());
    EXPECT_TRUE(control<QComboBox>(entry, "db_reg_commodity")->currentText().isEmpty());
    EXPECT_EQ(control<QLineEdit>(entry, "txt_reg_sam_code")->text(), "BARLEY");
}

TEST_F(SampleEntryWindowTest, AConfirmedSampleKeepsTheFirst255CharactersAndMethodNames)
{
    openWindow();
    SampleEntryPanel* entry = window->sampleEntry;
    control<QLineEdit>(entry, "txt_reg_sam_code")->setText("RICE");
    QTest::keyClick(control<QLineEdit>(entry, "txt_reg_sam_code"), Qt::Key_Return);
    // The text has 2 + 253 + 45 = 300 characters. Cutting at 255 keeps the two blanks and all 253
    // d's, and trimming then leaves the d's alone. Trimming first would let two x's through, so
    // this input fixes the order of the two steps.
    control<QLineEdit>(entry, "txt_reg_sam_name")->setText("  " + QString(253, 'd') + QString(45, 'x'));
    workflow::TestLineRecord group = jobs.heavyMetalsLine({jobs.groupItem(jobs.lead, 2, 300)}, 300);
    // Only the part after the arrow is expected in the sample, on the group line and on its member
    // alike; the text without an arrow further down must come through whole.
    group.MethodDetail = "ICP-01-->ICP-OES";
    group.Details[0].MethodDetail = "ICP-01-->ICP-OES";
    workflow::TestLineRecord plain = jobs.item(jobs.moisture, 3, 100);
    plain.MethodDetail = "Oven drying";
    handBack({group, plain});

    window->cmd_reg_add_Click();

    ASSERT_EQ(window->job().JobSampleCount(), 1);
    const SampleRecord& sample = window->job().JobSamples[0];
    EXPECT_EQ(sample.SampleDescription, QString(253, 'd'));
    EXPECT_EQ(sample.Lines[0].MethodDetail, "ICP-OES");
    EXPECT_EQ(sample.Lines[0].Details[0].MethodDetail, "ICP-OES");
    EXPECT_EQ(sample.Lines[1].MethodDetail, "Oven drying");
    EXPECT_EQ(sample.FirstChemistId, jobs.malee);
    EXPECT_EQ(sample.SampleNoShown(), "N/A");
    // The group line, its one member and the plain line make three rows.
    EXPECT_EQ(window->receipt->model()->rowCount(), 3);
    EXPECT_TRUE(control<QLineEdit>(entry, "txt_reg_sam_id")->text().isEmpty())
        << "the entry is empty for the next sample";
    EXPECT_TRUE(window->registration().HasUnsavedChanges);
    EXPECT_EQ(window->registration().CurrentJobStatusText, "Sample Entered");
}

TEST_F(SampleEntryWindowTest, ACommodityThatNoEntryHasIsRefusedBeforeAnythingChanges)
{
    openWindow();
    SampleEntryPanel* entry = window->sampleEntry;
    control<QLineEdit>(entry, "txt_reg_sam_code")->setText("RICE");
    QTest::keyClick(control<QLineEdit>(entry, "txt_reg_sam_code"), Qt::Key_Return);
    // Set after the lookup, because a successful lookup fills the commodity itself and would
    // replace this text.
    control<QComboBox>(entry, "db_reg_commodity")->setEditText("Rice of nowhere");
    handBack({jobs.item(jobs.moisture, 1, 100)});

    window->cmd_reg_add_Click();

    // No sample may be added and the code must still be in the entry, so the user can correct the
    // commodity and confirm again.
    EXPECT_EQ(window->job().JobSampleCount(), 0);
    EXPECT_EQ(prompter.last().text, "Please select commodity");
    EXPECT_EQ(control<QLineEdit>(entry, "txt_reg_sam_code")->text(), "RICE");
}

TEST_F(SampleEntryWindowTest, AClickOnASamplesLaterRowLoadsItWithTheNumberOfItsFirstRow)
{
    openStoredJob();
    SampleEntryPanel* entry = window->sampleEntry;
    // Rows 2 to 5 all belong to the sample at index 1, so a click on a member row must find its
    // way back to that sample.
    clickRow(4); // Lead, a member of the group of sample 59-00001
    EXPECT_EQ(window->job().CurrentSampleIndex, 1);
    EXPECT_EQ(control<QLineEdit>(entry, "mskSampleID")->displayText(), "59-00001");
    EXPECT_EQ(control<QLineEdit>(entry, "txt_reg_sam_des")->text(), "Lot 1");
    EXPECT_EQ(control<QComboBox>(entry, "db_reg_commodity")->currentText(), "RC01 Rice");
    // The casts give the braced list a single element type; with different pointer types the loop
    // could not deduce one.
    for (QWidget* registered : {static_cast<QWidget*>(control<QLineEdit>(entry, "mskSampleID")),
                                static_cast<QWidget*>(control<QPushButton>(entry, "cmdSampleID")),
                                static_cast<QWidget*>(control<QComboBox>(entry, "db_country")),
                                static_cast<QWidget*>(control<QComboBox>(entry, "db_mrl_matrix"))})
        EXPECT_FALSE(registered->isEnabled()) << registered->objectName().toStdString();
    EXPECT_TRUE(control<QToolButton>(entry, "cmd_sam_del")->isEnabled());
    EXPECT_TRUE(control<QToolButton>(entry, "cmd_splitcer")->isEnabled());

    clickRow(1); // the sample without an ID
    EXPECT_EQ(window->job().CurrentSampleIndex, 0);
    // An empty box shows its mask, two places and five places around the dash, so displayText is
    // compared with that and not with an empty string.
    EXPECT_EQ(control<QLineEdit>(entry, "mskSampleID")->displayText(), "__-_____");
    EXPECT_TRUE(control<QLineEdit>(entry, "mskSampleID")->isEnabled());
    EXPECT_TRUE(control<QComboBox>(entry, "db_mrl_matrix")->isEnabled());
    // Here the controls swap over: the ID box and the matrix open up for a sample without an ID,
    // while the delete button goes off.
    EXPECT_FALSE(control<QToolButton>(entry, "cmd_sam_del")->isEnabled());
}

TEST_F(SampleEntryWindowTest, TheChosenFirstChemistStaysWithItsSample)
{
    openStoredJob();
    QComboBox* chemist = control<QComboBox>(window, "db_first_staff");
    clickRow(2);
    QStringList offered;
    for (int i = 0; i < chemist->count(); ++i)
        offered << chemist->itemText(i);
    EXPECT_EQ(offered, QStringList({"Malee", "Somchai"}));
    EXPECT_EQ(chemist->currentText(), "Somchai");

    chemist->setEditText("Malee");
    // setEditText moves no focus, so the event of leaving the box is sent by hand. sendEvent
    // delivers it before returning, and the handlers have run by the next click.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(chemist, &leave);
    // Going to the other sample and back makes the box show what was kept for sample 1, not just
    // the text left in it. Sample 0 must still have Somchai, which shows that the choice did not
    // spread.
    clickRow(1);
    clickRow(2);

    EXPECT_EQ(chemist->currentText(), "Malee");
    EXPECT_EQ(window->job().JobSamples[1].FirstChemist, "Malee");
    EXPECT_EQ(window->job().JobSamples[1].FirstChemistId, jobs.malee);
    EXPECT_EQ(window->job().JobSamples[0].FirstChemistId, jobs.somchai);
}

TEST_F(SampleEntryWindowTest, ARightClickOpensTheMenuAndTheNextClickLoadsNothing)
{
    openStoredJob();
    QMenu* menu = window->findChild<QMenu*>("mnumenu");
    ASSERT_TRUE(menu);
    QStringList entries;
    // Separators are written as a dash so that their place is compared too. The blank after
    // Receipt Of Sample is part of the expected text.
    for (QAction* action : menu->actions())
        entries << (action->isSeparator() ? QString("-") : action->text());
    EXPECT_EQ(entries, QStringList({"New Sample", "Delete Sample", "Copy Sample", "-", "Receipt Of Sample ", "Label",
                                    "Physical Check"}));

    clickRow(1, Qt::RightButton);
    // Called directly, as the list's click that comes with the right click. It must load nothing,
    // while the ordinary click further down must load row 1 again, so the skip may last for one
    // click only.
    window->LVreceipt_Click();
    EXPECT_FALSE(window->job().CurrentSampleIndex);
    EXPECT_TRUE(control<QLineEdit>(window, "txt_reg_sam_code")->text().isEmpty());

    clickRow(1);
    EXPECT_EQ(window->job().CurrentSampleIndex, 0);
}

TEST_F(SampleEntryWindowTest, TheLabManagersMenuEntriesAreOffAndTheirHandlersStillRefuse)
{
    // Set before the window opens, so that the menu is already in this role's state when it is
    // checked.
    state.CurrentRoleCode = pelmora::common::Role::fromStored("LM");
    openStoredJob();
    // Loads a sample first; otherwise New Sample would have nothing to empty and the check of
    // CurrentSampleIndex below could not show a refusal.
    clickRow(1);
    for (const char* name : {"mnunew", "mnudelsam", "MnuCopySample"})
        EXPECT_FALSE(window->findChild<QAction*>(name)->isEnabled()) << name;

    // A handler reached all the same (the same handlers serve the buttons) writes nothing.
    window->cmd_sam_new_Click();
    window->cmd_sam_del_Click();
    window->MnuCopySample_Click();
    EXPECT_EQ(window->job().JobSampleCount(), 2);
    EXPECT_EQ(window->job().CurrentSampleIndex, 0) << "New Sample did not empty the entry";
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();

    // The handler asks the rule for the role at the click.
    state.CurrentRoleCode = pelmora::common::Role::fromStored("RC");
    window->MnuCopySample_Click();
    EXPECT_EQ(window->job().JobSampleCount(), 3);
}

// One booking and whether its number must be accepted. The name becomes part of the test's name,
// so it has to be unique in the list and made of letters, digits or underscores.
struct BookingCase {
    const char* name;
    bool ownBooking;
    const char* batchNo; // "" for a booking without a batch
    const char* status;
    bool accepted;
};

// GoogleTest builds a new fixture for every parameter, so each case sees its own booking only.
class SampleIdBookingTest : public SampleEntryWindowTest, public ::testing::WithParamInterface<BookingCase> {};

TEST_P(SampleIdBookingTest, OnlyTheUsersPendingBookingForTheBatchOrWithoutOneIsTaken)
{
    const BookingCase& c = GetParam();
    const qint64 other = jobs.catalogue.addStaff("OTHER", "Other");
    // Tests the first character: an empty batchNo becomes a null QVariant, and the booking is
    // stored with NULL instead of an empty string.
    book(c.ownBooking ? state.CurrentStaffId : other, *c.batchNo ? QVariant(c.batchNo) : QVariant(), "62-00010",
         c.status);
    openStoredJob();
    clickRow(1);
    typeSampleId("62-00010");

    // Acceptance has to reach both the sample in memory and the first list row. A refusal gives
    // one message and leaves the sample showing N/A.
    if (c.accepted) {
        EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
        EXPECT_EQ(window->job().JobSamples[0].SampleNo, "62-00010");
        EXPECT_EQ(window->receipt->model()->index(0, int(ReceiptColumn::SampleId)).data().toString(), "62-00010");
    } else {
        ASSERT_FALSE(prompter.empty());
        EXPECT_EQ(prompter.last().text, "Sample ID '62-00010' data not existed.");
        EXPECT_EQ(prompter.last().title, "Warning");
        EXPECT_EQ(prompter.last().kind, MessageKind::Information);
        EXPECT_EQ(window->job().JobSamples[0].SampleNoShown(), "N/A");
    }
}

// Each refused case differs from the first one in a single point, the user, the batch or the
// status, so a failure names the condition that broke.
INSTANTIATE_TEST_SUITE_P(Cases, SampleIdBookingTest,
                         ::testing::Values(BookingCase{"OwnForTheBatch", true, "59/00001", "P", true},
                                           BookingCase{"OwnWithoutBatch", true, "", "P", true},
                                           BookingCase{"AnotherUsers", false, "59/00001", "P", false},
                                           BookingCase{"OwnForAnotherBatch", true, "59/00002", "P", false},
                                           BookingCase{"Used", true, "59/00001", "F", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SampleEntryWindowTest, AnIdThatAnotherSampleShowsIsRefusedAndThatSampleKeepsIt)
{
    // The booking alone would be accepted, as in the OwnForTheBatch case, so the refusal can only
    // come from the other sample.
    book(state.CurrentStaffId, "59/00001", "62-00010", "P");
    openStoredJob();
    window->job().JobSamples[1].SampleNo = "62-00010"; // given since the last save
    // The number was changed in memory alone; the list has to be rebuilt before it shows it.
    window->RefreshReceiptList();
    clickRow(1);
    typeSampleId("62-00010");

    EXPECT_EQ(prompter.lastText(), "Sample ID. '62-00010' data existed.");
    EXPECT_EQ(control<QLineEdit>(window, "mskSampleID")->displayText(), "__-_____");
    EXPECT_EQ(window->job().JobSamples[1].SampleNo, "62-00010");
    EXPECT_EQ(window->job().JobSamples[0].SampleNoShown(), "N/A");
}

TEST_F(SampleEntryWindowTest, GsiChecksTheReceiveDateThenNumbersTheStoredSamples)
{
    openStoredJob();
    ASSERT_TRUE(control<QPushButton>(window, "cmd_jbi_gsn")->isEnabled());
    // February has no 31st, so the click must stop at the date check, and the stored numbers are
    // read to prove that nothing was written.
    control<QLineEdit>(window, "msk_reg_rec_date")->setText("31-02-2016");
    QTest::mouseClick(control<QPushButton>(window, "cmd_jbi_gsn"), Qt::LeftButton);
    EXPECT_EQ(prompter.lastText(), "Receive date  is invalid format date ");
    EXPECT_EQ(linesSampleNos(), QStringList({"59-00001", ""}));

    prompter.clear();
    control<QLineEdit>(window, "msk_reg_rec_date")->setText("15-03-2016");
    QTest::mouseClick(control<QPushButton>(window, "cmd_jbi_gsn"), Qt::LeftButton);
    EXPECT_EQ(prompter.lastText(), "Generated Sample ID Completed");
    EXPECT_EQ(prompter.last().title, "information");
    // The new number starts with 62 though the batch starts with 59, since it follows the receive
    // date. It is last here and at index 0 in memory because the two orders differ. The sample
    // already numbered keeps its ID.
    EXPECT_EQ(linesSampleNos(), QStringList({"59-00001", "62-00001"}));
    EXPECT_EQ(window->job().JobSamples[0].SampleNo, "62-00001");
    EXPECT_FALSE(control<QPushButton>(window, "cmd_jbi_gsn")->isEnabled());
}

// The sample shows N/A and the window still opens, so the sample's own number does not decide.
// Emptying the box with the job's id is enough to have the same click refused.
TEST_F(SampleEntryWindowTest, TheSplitCertificateOpensTheDetailWindowOfAStoredSampleOnly)
{
    openStoredJob();
    clickRow(1);
    QTest::mouseClick(control<QToolButton>(window, "cmd_splitcer"), Qt::LeftButton);
    ASSERT_TRUE(sampleDetailOpenedWith);
    EXPECT_EQ(sampleDetailOpenedWith->SelectedSampleRegisId, jobId);
    EXPECT_EQ(sampleDetailOpenedWith->SelectedSampleNo, "N/A");
    EXPECT_EQ(sampleDetailOpenedWith->SelectedJobNo, "JBL59/00001");
    EXPECT_TRUE(sampleDetailOpenedWith->SampleDetailSplitOnly);

    // Cleared so that the record of the first opening cannot be taken for a second one.
    sampleDetailOpenedWith.reset();
    control<QLineEdit>(window, "txt_sam_reg_id")->clear(); // as for a job not saved yet
    QTest::mouseClick(control<QToolButton>(window, "cmd_splitcer"), Qt::LeftButton);
    EXPECT_FALSE(sampleDetailOpenedWith);
    EXPECT_EQ(prompter.last().text, "Please save and generate Sample ID");
    EXPECT_EQ(prompter.last().title, "warnning");
    EXPECT_EQ(prompter.last().kind, MessageKind::Warning);
}

} // namespace
