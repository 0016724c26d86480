/*
 * Opens the sample detail window for different roles and samples and checks which tabs, buttons
 * and texts it offers. A test stores a job, open() puts role, job and sample into the shared state
 * and shows the window through the registry, and the expectations read the widgets. Role and line
 * statuses together decide what is shown and enabled, and RefreshPrintOptions() works this out
 * again after the data changed. Further tests cover the older list window and the saving of note
 * and revision. The state has to be set before a window opens, since the window keeps its own copy
 * of the sample chosen.
 */
#include "support/CertificateJobs.h"

#include "common/AppState.h"
#include "db/Query.h"
#include "sampledetail/ui/CertificateTab.h"
#include "sampledetail/ui/JobDetailList.h"
#include "sampledetail/ui/RegisterWindows.h"
#include "sampledetail/ui/SplitSampleTab.h"
#include "sampledetail/ui/frmShowSampleDetail.h"
#include "sampledetail/ui/frmShowreport.h"
#include "shell/SharedWindows.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace pelmora::sampledetail;
using namespace pelmora::sampledetail::ui;

namespace pelmora::test {

namespace {

// Registers what the registry needs to open windows by their names, as the tests do with
// frmShowSampleDetail and frmShowreport.
shell::WindowRegistrar sampleDetailWindows()
{
    shell::WindowRegistrar registrar;
    shell::registerSharedWindows(registrar);
    registerWindows(registrar);
    return registrar;
}

LineValues withStatus(const char* status)
{
    LineValues values;
    values.status = QString::fromLatin1(status);
    return values;
}

} // namespace

class SampleDetailWindowTest : public DbTest {
protected:
    SampleDetailWindowTest() { state.DbConnection = &db(); }
    // The body runs while the members still exist, so the windows are closed before the state and
    // database they use go away.
    ~SampleDetailWindowTest() override
    {
        registry.closeAllWindows();
        QApplication::processEvents();
    }

    // A job with one sample whose lines all stand in the status given, its sample status stored.
    qint64 addJob(const QString& batchNo, const QString& sampleNo, const char* regisFlag, const char* maSbs,
                  QList<const char*> statuses, const char* sampleStatus)
    {
        const qint64 job = jobs.addJob(batchNo, QString::fromLatin1(regisFlag), QString::fromLatin1(maSbs));
        int order = 0;
        for (const char* status : statuses)
            jobs.addItemLine(job, sampleNo, item, ++order, withStatus(status));
        // Has to follow the loop, as it updates rows that exist: it gives the job's lines the
        // sample status and the report number R2, which the header later shows as "62-00002 R2".
        db::execute(
            db(),
            QStringLiteral(
                "UPDATE sample_regis_group SET sample_status = :s, report_no = 'R2' WHERE sample_regis_id = :job"),
            {{":s", QString::fromLatin1(sampleStatus)}, {":job", job}});
        return job;
    }

    // Closes the window of an earlier call first, so a pointer kept from that call must not be
    // used again. The job number put into the hand-off is the same for each call; the header still
    // shows the batch number stored with the job, as the test with 62/00002 proves.
    frmShowSampleDetail* open(const QString& role, std::optional<qint64> jobId, const QString& sampleNo,
                              bool splitOnly = false)
    {
        registry.close(QStringLiteral("frmShowSampleDetail"));
        state.CurrentRoleCode = pelmora::common::Role::fromStored(role);
        state.handOff.SelectedSampleRegisId = jobId;
        state.handOff.SelectedSampleNo = sampleNo;
        state.handOff.SelectedJobNo = QStringLiteral("JBL62/00001");
        state.handOff.SampleDetailSplitOnly = splitOnly;
        return qobject_cast<frmShowSampleDetail*>(registry.show(QStringLiteral("frmShowSampleDetail")));
    }

    common::AppState state;
    shell::WindowRegistry registry{state, nullptr, sampleDetailWindows()};
    RecordingPrompter prompter;
    CertificateJobs jobs{db()};
    // Uses jobs in its initialiser, so it must stay declared after it.
    qint64 item = jobs.addItem(QStringLiteral("Moisture"));
};

// One finally approved sample is opened under six roles, so the differences come from the role
// alone. RC gets the extra tabs without the prints, Chm the prints without the tabs, and XYZ no
// more than the first tab with its draft buttons.
TEST_F(SampleDetailWindowTest, TheRoleDecidesTabsPrintsAndUpdates)
{
    // A shipment sample, finally approved: printable, and its FSI update allowed to the roles that update.
    const qint64 job =
        addJob(QStringLiteral("62/00001"), QStringLiteral("62-00001"), "L", "MA RICE SHIPMENT", {"FA", "FA"}, "FA");
    const struct {
        const char* role;
        bool tabs;   // "Split Sample" and "Replace"
        bool prints; // Print buttons with their counters and "times"
        bool jobSummary;
        bool subCertificates;
        bool fsiUpdate; // at the opening and after a refresh
    } cases[] = {
        {"RC", true, false, true, false, false},  {"Cert", true, true, false, true, true},
        {"CertM", true, true, false, true, true}, {"Chm", false, true, true, true, false},
        {"LM", false, false, true, true, false},  {"XYZ", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        frmShowSampleDetail* window = open(QString::fromLatin1(c.role), job, QStringLiteral("62-00001"));
        ASSERT_NE(window, nullptr) << c.role;
        const CertificateTab* tab = window->certificateTab;
        EXPECT_TRUE(window->SSTab1->isTabVisible(0)) << c.role;
        EXPECT_EQ(window->SSTab1->isTabVisible(1), c.tabs) << c.role;
        EXPECT_EQ(window->SSTab1->isTabVisible(2), c.tabs) << c.role;
        EXPECT_EQ(window->SSTab1->currentIndex(), 0) << c.role;
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(tab->draftButtons[i]->isHidden()) << c.role;
            EXPECT_TRUE(tab->draftButtons[i]->isEnabled()) << c.role;
            // Asks isHidden() instead of isVisible(), since a widget on a tab that is not in front
            // counts as not visible even when the role may use it.
            EXPECT_EQ(!tab->printButtons[i]->isHidden(), c.prints) << c.role;
            EXPECT_EQ(!tab->counters[i]->isHidden(), c.prints) << c.role;
            EXPECT_EQ(!tab->timesLabels[i]->isHidden(), c.prints) << c.role;
            // Holds even where the role hides the button: hiding follows the role, while enabling
            // follows the state of the sample.
            EXPECT_TRUE(tab->printButtons[i]->isEnabled()) << c.role;
            EXPECT_EQ(!window->splitSampleTab->subCertificates[i]->isHidden(), c.subCertificates) << c.role;
        }
        EXPECT_EQ(!tab->lbl_job_summary->isHidden(), c.jobSummary) << c.role;
        EXPECT_EQ(!tab->Label6->isHidden(), c.jobSummary) << c.role;
        EXPECT_EQ(tab->cmd_printFSI->isEnabled(), c.fsiUpdate) << c.role;
        // The JBI update stays off for this job under each of the roles, Cert included, which does
        // get it on a job registered with I.
        EXPECT_FALSE(tab->cmd_udpate_JBI->isEnabled()) << c.role;
        window->RefreshPrintOptions();
        EXPECT_EQ(tab->cmd_printFSI->isEnabled(), c.fsiUpdate) << c.role << " after a refresh";
    }
    EXPECT_TRUE(prompter.empty());
}

// Both lines stand in E, which gives the text Expired, the date without its time and disabled
// print buttons. The header joins sample number and revision, while the revision box shows the
// revision alone.
TEST_F(SampleDetailWindowTest, TheHeaderStatusExpiryListAndNoteShowTheSampleOfTheHandOff)
{
    const qint64 job = addJob(QStringLiteral("62/00002"), QStringLiteral("62-00002"), "L", "N/A", {"E", "E"}, "E");
    db::execute(db(),
                QStringLiteral(
                    "UPDATE sample_regis_group SET expire_date = :at, note = 'Keep dry' WHERE sample_regis_id = :job"),
                {{":at", QDateTime(QDate(2016, 1, 5), QTime(15, 40))}, {":job", job}});
    frmShowSampleDetail* window = open(QStringLiteral("Cert"), job, QStringLiteral("62-00002"));
    ASSERT_NE(window, nullptr);
    // The window keeps its copy: another window changing the hand-off later moves nothing.
    state.handOff.SelectedSampleNo = QStringLiteral("99-99999");

    const CertificateTab* tab = window->certificateTab;
    EXPECT_EQ(window->windowTitle(), " ");
    EXPECT_EQ(window->lblSampleID->text(), "62-00002");
    EXPECT_EQ(window->lbl_batch_no->text(), "JBL62/00002");
    EXPECT_EQ(window->lblreport_no->text(), "62-00002 R2");
    EXPECT_EQ(tab->txt_revise->text(), "R2");
    EXPECT_EQ(tab->Label14->text(), "Expired");
    EXPECT_EQ(tab->Label15->text(), "05-01-2016");
    EXPECT_EQ(tab->Label19->text(), "62-00002");
    EXPECT_TRUE(tab->Check3->isEnabled());
    EXPECT_FALSE(tab->Check3->isChecked());
    EXPECT_EQ(tab->LVJobDetail->topLevelItemCount(), 2);
    EXPECT_EQ(tab->LVJobDetail->columnCount(), 9);
    EXPECT_EQ(tab->LVJobDetail->headerItem()->text(8), "Approved By");
    // Width 0 keeps the column in the list without showing it.
    EXPECT_EQ(tab->LVJobDetail->header()->sectionSize(1), 0);
    EXPECT_EQ(tab->txt_sample_note->toPlainText(), "Keep dry");
    // All lines expired: nothing prints until "Print by do not update status" is used.
    EXPECT_FALSE(tab->printButtons[0]->isEnabled());

    // The note box shows the stored note again after every refresh.
    tab->txt_sample_note->setPlainText(QStringLiteral("typed and not saved"));
    window->RefreshPrintOptions();
    EXPECT_EQ(tab->txt_sample_note->toPlainText(), "Keep dry");
    // Still the sample of the opening, although the hand-off names 99-99999 by now.
    EXPECT_EQ(window->subject().SelectedSampleNo, "62-00002");
    EXPECT_EQ(window->DetailSamples()->SampleNo, "62-00002");
}

// Three hand-offs lead to no sample: the word All instead of a number, no job id, and an id
// without a job. Each must give the same window, with placeholder texts, an empty list and
// disabled actions, and without a message box.
TEST_F(SampleDetailWindowTest, WithoutASampleShownEveryActionIsDisabled)
{
    const qint64 job = addJob(QStringLiteral("62/00003"), QStringLiteral("62-00003"), "I", "N/A", {"A"}, "A");
    for (const auto& [jobId, sampleNo] : {std::pair<std::optional<qint64>, QString>{job, QStringLiteral("All")},
                                          {std::nullopt, QStringLiteral("62-00003")},
                                          {job + 1000, QStringLiteral("62-00003")}}) {
        frmShowSampleDetail* window = open(QStringLiteral("SSD"), jobId, sampleNo);
        ASSERT_NE(window, nullptr);
        const CertificateTab* tab = window->certificateTab;
        EXPECT_FALSE(window->header().has_value());
        EXPECT_EQ(window->lblSampleID->text(), "xx");
        EXPECT_EQ(window->lbl_batch_no->text(), "xx");
        EXPECT_EQ(window->lblreport_no->text(), "xx");
        EXPECT_EQ(tab->Label14->text(), "xxx");
        EXPECT_EQ(tab->Label15->text(), "xxx");
        EXPECT_TRUE(window->SSTab1->isTabVisible(0));
        EXPECT_FALSE(window->SSTab1->isTabVisible(1));
        EXPECT_FALSE(window->SSTab1->isTabVisible(2));
        EXPECT_EQ(tab->LVJobDetail->topLevelItemCount(), 0);
        EXPECT_TRUE(tab->txt_sample_note->toPlainText().isEmpty());
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(tab->draftButtons[i]->isEnabled());
            EXPECT_FALSE(tab->printButtons[i]->isEnabled());
            EXPECT_FALSE(window->splitSampleTab->subCertificates[i]->isEnabled());
            EXPECT_TRUE(tab->counters[i]->text().isEmpty());
        }
        // The casts give the list one common pointer type, without which it could not be deduced.
        for (const QWidget* action : {static_cast<QWidget*>(tab->cmd_udpate_JBI),
                                      static_cast<QWidget*>(tab->cmd_printFSI), static_cast<QWidget*>(tab->cmd_ros),
                                      static_cast<QWidget*>(tab->lbl_job_summary), static_cast<QWidget*>(tab->Check3)})
            EXPECT_FALSE(action->isEnabled()) << qPrintable(action->objectName());
        // The stored line is approved, so a refresh that looked at the job and forgot that no
        // sample is shown could enable the update.
        window->RefreshPrintOptions();
        EXPECT_FALSE(tab->cmd_udpate_JBI->isEnabled());
    }
    EXPECT_TRUE(prompter.empty());
}

// Two rules are checked. At the opening the role decides: LM is refused, while Cert may update
// although one line is F already. After a refresh the lines decide as well: with A and F the
// button goes off, with both in A it comes on again.
TEST_F(SampleDetailWindowTest, AKindIJobOffersTheJbiUpdateByRoleAtOpeningAndByItsLinesAfterARefresh)
{
    const qint64 job = addJob(QStringLiteral("62/00004"), QStringLiteral("62-00004"), "I", "N/A", {"A", "F"}, "A");
    frmShowSampleDetail* lm = open(QStringLiteral("LM"), job, QStringLiteral("62-00004"));
    ASSERT_NE(lm, nullptr);
    EXPECT_FALSE(lm->certificateTab->cmd_udpate_JBI->isEnabled());

    frmShowSampleDetail* cert = open(QStringLiteral("Cert"), job, QStringLiteral("62-00004"));
    ASSERT_NE(cert, nullptr);
    const CertificateTab* tab = cert->certificateTab;
    EXPECT_TRUE(tab->cmd_udpate_JBI->isEnabled());
    EXPECT_FALSE(tab->cmd_printFSI->isEnabled());
    // For this job neither the certificate nor the sub-certificates can be printed, while drafts
    // remain available.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(tab->printButtons[i]->isEnabled());
        EXPECT_FALSE(cert->splitSampleTab->subCertificates[i]->isEnabled());
        EXPECT_TRUE(tab->draftButtons[i]->isEnabled());
    }
    cert->RefreshPrintOptions();
    EXPECT_FALSE(tab->cmd_udpate_JBI->isEnabled());

    // Turns the finished line back to A, so that both lines are approved at the next refresh.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'A' WHERE sample_regis_id = :job"),
                {{":job", job}});
    cert->RefreshPrintOptions();
    EXPECT_TRUE(tab->cmd_udpate_JBI->isEnabled());
}

// The mode hides the first and third tab and brings the second to the front. The role still
// applies: Chm has no split tab, so no tab remains visible.
TEST_F(SampleDetailWindowTest, TheRegistrationsSplitCertificateOpensOnTheSplitSampleTabAlone)
{
    const qint64 job = addJob(QStringLiteral("62/00005"), QStringLiteral("62-00005"), "L", "N/A", {"A"}, "A");
    frmShowSampleDetail* window = open(QStringLiteral("RC"), job, QStringLiteral("62-00005"), true);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->SSTab1->isTabVisible(0));
    EXPECT_TRUE(window->SSTab1->isTabVisible(1));
    EXPECT_FALSE(window->SSTab1->isTabVisible(2));
    EXPECT_EQ(window->SSTab1->currentIndex(), 1);
    // open() sets the flag itself on each call, so this check is what proves that the window
    // resets it.
    EXPECT_FALSE(state.handOff.SampleDetailSplitOnly) << "the mode is for one opening";

    // A role without the split tab is left without any tab, as before.
    window = open(QStringLiteral("Chm"), job, QStringLiteral("62-00005"), true);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(window->SSTab1->isTabVisible(i));

    // The next opening shows the whole window again.
    window = open(QStringLiteral("RC"), job, QStringLiteral("62-00005"));
    EXPECT_TRUE(window->SSTab1->isTabVisible(0));
    EXPECT_EQ(window->SSTab1->currentIndex(), 0);
}

// Values are stored in one form and shown in another: ANALYST ONE as Analyst one, 1234.5 as
// 1,234.50. The sample number stands on the first row and is left blank on the second, which
// belongs to the same sample.
TEST_F(SampleDetailWindowTest, TheOlderListShowsTheSampleInItsOwnColumnsAndLeavesTheHandOffAlone)
{
    const qint64 analyst = jobs.addStaff(QStringLiteral("A1"), QStringLiteral("ANALYST ONE"), {});
    const qint64 job = jobs.addJob(QStringLiteral("62/00006"));
    LineValues values;
    values.analyst = analyst;
    values.amount = 1234.5;
    jobs.addItemLine(job, QStringLiteral("62-00006"), item, 1, values);
    jobs.addItemLine(job, QStringLiteral("62-00006"), jobs.addItem(QStringLiteral("Ash")), 2, values);

    state.handOff.SelectedSampleRegisId = job;
    state.handOff.SelectedSampleNo = QStringLiteral("62-00006");
    // Sets recognisable values for the selected line: were the window to write a selection of its
    // own there, the comparison at the end would fail.
    state.handOff.SelectedLineId = 4711;
    state.handOff.SelectedLineIsGroup = true;
    // A copy, not a reference, taken before the window opens. The comparison comes after closing,
    // so changes made at closing are caught as well.
    const common::WindowHandOff before = state.handOff;
    auto* window = qobject_cast<frmShowreport*>(registry.show(QStringLiteral("frmShowreport")));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Sample Detail");
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->Label10->text(), "::  Laboratory Information Management System  ::");
    const JobDetailList* list = window->LVJobDetail;
    ASSERT_EQ(list->columnCount(), 8);
    EXPECT_EQ(list->headerItem()->text(5), "Analysts");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(2), "62-00006");
    EXPECT_EQ(list->topLevelItem(0)->text(5), "Analyst one");
    EXPECT_EQ(list->topLevelItem(0)->text(6), "1,234.50");
    EXPECT_EQ(list->topLevelItem(1)->text(2), "");

    EXPECT_TRUE(registry.close(QStringLiteral("frmShowreport")));
    EXPECT_EQ(state.handOff.SelectedLineId, before.SelectedLineId);
    EXPECT_EQ(state.handOff.SelectedLineIsGroup, before.SelectedLineIsGroup);
    EXPECT_EQ(state.handOff.SelectedSampleRegisId, before.SelectedSampleRegisId);
    EXPECT_EQ(state.handOff.SelectedSampleNo, before.SelectedSampleNo);
    EXPECT_TRUE(prompter.empty());
}

// Both jobs have a sample 62-00006, so a save that picked rows by sample number alone would also
// change the other job.
TEST_F(SampleDetailWindowTest, TheNoteAndRevisionAreSavedOnTheSampleOfTheJobShown)
{
    const qint64 job = addJob(QStringLiteral("62/00006"), QStringLiteral("62-00006"), "L", "N/A", {"A", "A"}, "A");
    const qint64 other = addJob(QStringLiteral("62/00007"), QStringLiteral("62-00006"), "L", "N/A", {"A"}, "A");
    frmShowSampleDetail* window = open(QStringLiteral("Cert"), job, QStringLiteral("62-00006"));
    ASSERT_NE(window, nullptr);
    CertificateTab* tab = window->certificateTab;
    // The blanks in front are dropped and a single one remains at the end, so the stored note is
    // "Keep dry " with one trailing blank.
    tab->txt_sample_note->setPlainText(QStringLiteral("  Keep dry  "));
    // The blanks at both ends go, and the quote has to reach the table as it is; the SQL text of
    // the check writes it doubled.
    tab->txt_revise->setText(QStringLiteral(" R'3 "));

    tab->cmd_sam_note->click();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "result");
    EXPECT_EQ(prompter.lastText(), "Save complete ");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Information);
    // After a save the label joins number and revision without a blank, whereas a new opening
    // shows them with one.
    EXPECT_EQ(window->lblreport_no->text(), "62-00006R'3");
    // Two rows, since note and revision are stored on both lines of the sample.
    EXPECT_EQ(
        count(
            QStringLiteral(
                "SELECT count(*) FROM sample_regis_group WHERE sample_regis_id = %1 AND note = 'Keep dry ' AND report_no = 'R''3'")
                .arg(job)),
        2);
    EXPECT_EQ(
        count(
            QStringLiteral(
                "SELECT count(*) FROM sample_regis_group WHERE sample_regis_id = %1 AND note IS NULL AND report_no = 'R2'")
                .arg(other)),
        1)
        << "another job with the same sample number";

    window = open(QStringLiteral("Cert"), job, QStringLiteral("62-00006"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lblreport_no->text(), "62-00006 R'3");
    EXPECT_EQ(window->certificateTab->txt_sample_note->toPlainText(), "Keep dry ");
}

} // namespace pelmora::test
