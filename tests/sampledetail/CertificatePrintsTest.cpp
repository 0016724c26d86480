/*
 * Drives the certificate tab of the sample detail window by clicking its buttons against a test
 * database, then compares what was stored with what was shown. A job is seeded first, open puts
 * the role and the selected sample into the shared AppState, and the window the registry shows
 * works from that state. After a click the tests read the log rows in sample_print_cer, the line
 * statuses and the tab's counters and labels, together with the viewers and message boxes recorded
 * on the way. Data changed behind an open window reaches its buttons only with a refresh, so
 * seeding comes before opening.
 */
#include "support/CertificateJobs.h"

#include "common/AppState.h"
#include "db/Query.h"
#include "sampledetail/ui/CertificateTab.h"
#include "sampledetail/ui/JobDetailList.h"
#include "sampledetail/ui/RegisterWindows.h"
#include "sampledetail/ui/SplitSampleTab.h"
#include "sampledetail/ui/frmShowSampleDetail.h"
#include "shell/SharedWindows.h"
#include "shell/WindowRegistry.h"
#include "support/ProgramRun.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "support/ViewerWatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace pelmora::sampledetail;
using namespace pelmora::sampledetail::ui;

namespace pelmora::test {

namespace {

// Both sets of registrations go into one registrar, which the fixture's registry takes at
// construction, so that open can ask for a window by its name alone.
shell::WindowRegistrar sampleDetailWindows()
{
    shell::WindowRegistrar registrar;
    shell::registerSharedWindows(registrar);
    registerWindows(registrar);
    return registrar;
}

// Only the status differs from the defaults of LineValues. A test that needs an analyst or an
// amount sets it on the returned copy.
LineValues withStatus(const char* status)
{
    LineValues values;
    values.status = QString::fromLatin1(status);
    return values;
}

} // namespace

// Each test gets its own state, registry and recorders, so a flag, window or message left by one
// test cannot reach the next.
class CertificatePrintsTest : public DbTest {
protected:
    // The body runs after the member initialisers, so the registry and the viewer watch are built
    // on a state that has no connection yet. That holds because no window opens before the test
    // body starts.
    CertificatePrintsTest()
    {
        state.DbConnection = &db();
        // The log check on print_by = 5 expects this staff id.
        state.CurrentStaffId = 5;
        state.ReportFolder = sourceReportFolder();
    }
    // Windows are closed here, while the state, the recorders and the registry still exist. Left
    // to member destruction, a window could outlive the prompter and the viewer watch, which go
    // before the registry. Processing events afterwards lets what the closing posted run against
    // live objects.
    ~CertificatePrintsTest() override
    {
        registry.closeAllWindows();
        QApplication::processEvents();
    }

    // A job of one sample whose item lines stand in the statuses given, its sample status stored.
    qint64 addJob(const QString& sampleNo, const char* regisFlag, QList<const char*> statuses, const char* sampleStatus)
    {
        // The job number is cut out of the sample number by position: "62-00001" gives "62" and
        // "00001", stored as "62/00001". A sample number therefore needs a two-character prefix
        // and one separator.
        const qint64 job =
            jobs.addJob(sampleNo.left(2) + QLatin1Char('/') + sampleNo.mid(3), QString::fromLatin1(regisFlag));
        // Lines are numbered from 1 in the order of the list. An empty list adds no line here,
        // which leaves a test free to add its own with other values.
        int order = 0;
        for (const char* status : statuses)
            jobs.addItemLine(job, sampleNo, item, ++order, withStatus(status));
        // The sample status is kept on the item lines, so one update sets it on every line the job
        // has so far. Lines added to the job after this call are not touched by it.
        db::execute(db(),
                    QStringLiteral("UPDATE sample_regis_group SET sample_status = :s WHERE sample_regis_id = :job"),
                    {{":s", QString::fromLatin1(sampleStatus)}, {":job", job}});
        return job;
    }

    // The role and the hand-off have to be in place before show, as the window takes its subject
    // from them. The result is null if the registry returns no window of this type, so each caller
    // asserts on it before use.
    frmShowSampleDetail* open(const QString& role, qint64 jobId, const QString& sampleNo, const QString& jobNo)
    {
        // An earlier window is closed first, so that a second call in the same test gets one
        // opened for the new job instead of the one already showing the old job.
        registry.close(QStringLiteral("frmShowSampleDetail"));
        state.CurrentRoleCode = pelmora::common::Role::fromStored(role);
        state.handOff.SelectedSampleRegisId = jobId;
        state.handOff.SelectedSampleNo = sampleNo;
        state.handOff.SelectedJobNo = jobNo;
        return qobject_cast<frmShowSampleDetail*>(registry.show(QStringLiteral("frmShowSampleDetail")));
    }

    // The texts come in the tab's own order, where position i counts print type i + 1: a logged
    // row of type 3 reads as "0", "0", "1", "0".
    QStringList counters(const frmShowSampleDetail* window)
    {
        QStringList texts;
        for (const QLabel* counter : window->certificateTab->counters)
            texts << counter->text();
        return texts;
    }

    // Covers every sample of the job, not just the one shown. Ordering by id keeps the statuses in
    // the order the lines were added, so "A,RE" means that the second line changed.
    QString lineStatuses(qint64 jobId)
    {
        db::Query q(db(), "SELECT status FROM sample_regis_group WHERE sample_regis_id = :job ORDER BY id");
        q.bind(":job", jobId).exec();
        QStringList statuses;
        while (q.next())
            statuses << q.text(0);
        return statuses.join(',');
    }

    // Zero stands for no filter and counts rows of every type. The count is not limited to one
    // job, so a row seeded by the test is included.
    qint64 logRows(int printType = 0)
    {
        return count(printType
                         ? QStringLiteral("SELECT count(*) FROM sample_print_cer WHERE print_type = %1").arg(printType)
                         : QStringLiteral("SELECT count(*) FROM sample_print_cer"));
    }

    // Declaration order matters from here on: the registry and the viewer watch are initialised
    // with the state, and the item is created through jobs, so each has to follow what it uses.
    common::AppState state;
    shell::WindowRegistry registry{state, nullptr, sampleDetailWindows()};
    // Keeps the message boxes raised during a test. An empty prompter at the end shows that the
    // whole path ran without a message.
    RecordingPrompter prompter;
    // Appends one record to shown for each viewer and can run a callback while the viewer is open,
    // which is how a test prints or exports from a modal preview.
    ViewerWatch viewers{state};
    CertificateJobs jobs{db()};
    // The one analysis item that all lines of these tests refer to.
    qint64 item = jobs.addItem(QStringLiteral("Moisture"));
};

// A final print shows the preview modally and is logged only when the preview is printed or
// exported: once, however often it is printed.
TEST_F(CertificatePrintsTest, AFinalPrintIsLoggedWhenItsPreviewIsPrintedAndTheCountersAndStatusFollow)
{
    // Two approved lines, so that finishing the sample has to reach both and not only the first.
    const qint64 job = addJob(QStringLiteral("62-00001"), "L", {"A", "A"}, "A");
    db::execute(db(),
                "INSERT INTO sample_print_cer (sample_regis_id, sample_no, print_type, print_date, print_by)"
                " VALUES (:job, '62-00001', 3, '2015-03-30 10:00:00', 5)",
                {{":job", job}});
    frmShowSampleDetail* window =
        open(QStringLiteral("Cert"), job, QStringLiteral("62-00001"), QStringLiteral("JBL62/00001"));
    ASSERT_NE(window, nullptr);
    CertificateTab* tab = window->certificateTab;
    // The seeded row of type 3 is already counted on opening, which proves that the counters are
    // read from the log and gives a baseline that must not move.
    EXPECT_EQ(counters(window), QStringList({"0", "0", "1", "0"}));
    // The box starts ticked, and the click on it further down relies on that to untick it.
    EXPECT_TRUE(tab->chk_eSig->isChecked());
    ASSERT_TRUE(tab->printButtons[0]->isEnabled());

    // The preview closed without printing: nothing is logged and nothing finished.
    tab->printButtons[0]->click();
    ASSERT_EQ(viewers.shown.size(), 1);
    // This reference is read only before the next click, because a further viewer added to the
    // list may move its elements.
    const ShownViewer& viewer = viewers.shown.first();
    EXPECT_EQ(viewer.caption, "Certificate Normal");
    EXPECT_TRUE(viewer.modal);
    // Export is locked because the e-signature box is ticked. The third print, made with the box
    // cleared, gets it back.
    EXPECT_FALSE(viewer.exportEnabled);
    EXPECT_TRUE(viewer.eSignatureWhileShown);
    EXPECT_FALSE(viewer.hourglass) << "the preview answers under the arrow";
    EXPECT_TRUE(viewer.text.contains(QStringLiteral("TEST REPORT"))) << viewer.text.toStdString();
    EXPECT_FALSE(viewer.text.contains(QStringLiteral("DRAFT")));
    // The flag was true while the viewer was up and is false again once it has closed, so it does
    // not leak into a later report.
    EXPECT_FALSE(state.PrintWithESignature);
    EXPECT_EQ(counters(window), QStringList({"0", "0", "1", "0"}));
    EXPECT_NE(tab->Label14->text(), "Finished");
    EXPECT_EQ(lineStatuses(job), "A,A");
    // The one row is the seeded one; the closed preview added none.
    EXPECT_EQ(logRows(), 1);

    // Printed from the preview, twice: logged once, the sample and the job finished.
    const QTemporaryDir out;
    viewers.printEachPreviewTwice(out.filePath("printed.pdf"));
    tab->printButtons[0]->click();
    ASSERT_EQ(viewers.shown.size(), 2);
    // The output has content, so the count of one below comes from real printing and not from a
    // callback that never ran.
    EXPECT_TRUE(QFileInfo(out.filePath("printed.pdf")).size() > 0);
    // Two printings from the same preview raise the first counter from 0 to 1, not to 2.
    EXPECT_EQ(counters(window), QStringList({"1", "0", "1", "0"}));
    EXPECT_EQ(tab->Label14->text(), "Finished");
    EXPECT_EQ(lineStatuses(job), "F,F");
    // With every line finished, the job's own row in sample_regis becomes finished too.
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis WHERE status = 'F'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM sample_print_cer WHERE print_type = 1 AND print_by = 5"), 1);
    EXPECT_EQ(tab->LVJobDetail->topLevelItem(0)->text(7), "Finished") << "the list shows the finished lines";

    // Without the e-signature the viewer offers export; an exported reprint is logged again.
    viewers.whileShown = [&](reporting::ui::frmReportViewer& shown) {
        EXPECT_TRUE(shown.exportTo(out.filePath("exported.pdf")));
    };
    tab->chk_eSig->click();
    // Button 3 prints type 4, so the fourth counter goes up. The sample is already finished by
    // now, which does not stop a reprint.
    tab->printButtons[3]->click();
    ASSERT_EQ(viewers.shown.size(), 3);
    EXPECT_EQ(viewers.shown.last().caption, "Certificate With U Value");
    EXPECT_TRUE(viewers.shown.last().exportEnabled);
    EXPECT_EQ(counters(window), QStringList({"1", "0", "1", "1"}));
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();

    // The window closes as accepted, so that a modal opener refreshes.
    window->Command1->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// The template is missing, so the print fails before it reaches the viewer, and with that before
// the log and the statuses.
TEST_F(CertificatePrintsTest, APrintThatCannotBeLaidOutWritesNothing)
{
    const qint64 job = addJob(QStringLiteral("62-00002"), "L", {"A"}, "A");
    QTemporaryDir emptyFolder;
    // The folder exists but holds no template, so the failure is that of one missing file, which
    // the message has to name.
    state.ReportFolder = emptyFolder.path();
    frmShowSampleDetail* window =
        open(QStringLiteral("Cert"), job, QStringLiteral("62-00002"), QStringLiteral("JBL62/00002"));
    ASSERT_NE(window, nullptr);

    window->certificateTab->printButtons[0]->click();
    EXPECT_TRUE(viewers.shown.isEmpty());
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_TRUE(prompter.lastText().contains(QStringLiteral("CertificateI_1.rpt")))
        << prompter.lastText().toStdString();
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(lineStatuses(job), "A");
    // Nothing is seeded in this test, so both the log and the counters stay at zero.
    EXPECT_EQ(counters(window), QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(window->certificateTab->Label14->text(), "Approved");
    EXPECT_FALSE(state.PrintWithESignature);
}

TEST_F(CertificatePrintsTest, APrintRefusedForWorkInProgressShowsNoViewer)
{
    const qint64 job = addJob(QStringLiteral("62-00003"), "L", {"A", "A"}, "A");
    frmShowSampleDetail* window =
        open(QStringLiteral("SSD"), job, QStringLiteral("62-00003"), QStringLiteral("JBL62/00003"));
    ASSERT_NE(window, nullptr);
    // The button is still enabled from the statuses at opening, so the refusal below comes from a
    // fresh look at the stored lines at the time of the click.
    ASSERT_TRUE(window->certificateTab->printButtons[1]->isEnabled());
    // Another user takes a line back into work after the window opened.
    db::execute(db(),
                "UPDATE sample_regis_group SET status = 'RE' WHERE id = (SELECT max(id) FROM sample_regis_group)");

    window->certificateTab->printButtons[1]->click();
    EXPECT_TRUE(viewers.shown.isEmpty());
    EXPECT_EQ(prompter.lastText(), "Sample ID 62-00003 still has analyses in work, it is not finished");
    EXPECT_EQ(logRows(), 0);
    // The highest id is the second line, so the approved first line is shown to have stayed as it
    // was.
    EXPECT_EQ(lineStatuses(job), "A,RE");
    // The refusal also reloads the tab: the button now reflects the line that went back into work.
    EXPECT_FALSE(window->certificateTab->printButtons[1]->isEnabled()) << "the refresh after the refusal";
}

// Both rounds run in one database and share the recorders, so the checks after the loop cover the
// two drafts together.
TEST_F(CertificatePrintsTest, DraftsCarryTheHeadingOfTheJobKindAndWriteNothing)
{
    const struct {
        const char* sampleNo;
        const char* regisFlag;
        const char* jobNo;
        const char* heading;
    } cases[] = {
        {"62-00004", "I", "JBI62/00004", "INTERNAL TEST REPORT"},
        {"62-00005", "L", "JBL62/00005", "TEST REPORT(DRAFT)"},
    };
    for (const auto& c : cases) {
        // One line is still in process and the other approved, which shows that a draft does not
        // wait for the lines to be approved.
        const qint64 job = addJob(QString::fromLatin1(c.sampleNo), c.regisFlag, {"P", "A"}, "P");
        frmShowSampleDetail* window =
            open(QStringLiteral("RC"), job, QString::fromLatin1(c.sampleNo), QString::fromLatin1(c.jobNo));
        ASSERT_NE(window, nullptr);
        state.PrintWithESignature = false;
        window->certificateTab->draftButtons[2]->click();
        // Stops the test before last is called, which must not be done on an empty list.
        ASSERT_FALSE(viewers.shown.isEmpty()) << c.jobNo;
        // The list keeps the viewer of the earlier round, so the newest one is taken from its end.
        const ShownViewer& viewer = viewers.shown.last();
        EXPECT_EQ(viewer.caption, "Draft Certificate With LOQ");
        EXPECT_TRUE(viewer.modal);
        EXPECT_TRUE(viewer.exportEnabled);
        EXPECT_TRUE(viewer.text.contains(QString::fromLatin1(c.heading))) << viewer.text.toStdString();
        // Index 2 is the LOQ kind for the drafts as well as for the counters; the draft leaves its
        // count at zero.
        EXPECT_EQ(window->certificateTab->counters[2]->text(), "0");
        EXPECT_EQ(lineStatuses(job), "P,A");
    }
    EXPECT_EQ(logRows(), 0);
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
}

// An expired sample has its print buttons disabled until Check3 is ticked. The box governs the
// four certificate buttons and the four sub certificate buttons of the split sample tab together,
// in both directions.
TEST_F(CertificatePrintsTest, PrintByDoNotUpdateStatusPrintsAnExpiredSampleWithoutWriting)
{
    const qint64 job = addJob(QStringLiteral("62-00006"), "L", {"E", "E"}, "E");
    frmShowSampleDetail* window =
        open(QStringLiteral("CertM"), job, QStringLiteral("62-00006"), QStringLiteral("JBL62/00006"));
    ASSERT_NE(window, nullptr);
    CertificateTab* tab = window->certificateTab;
    ASSERT_TRUE(tab->Check3->isEnabled());
    ASSERT_FALSE(tab->printButtons[0]->isEnabled());

    // A click toggles the box, so this one ticks it and the one near the end clears it.
    tab->Check3->click();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(tab->printButtons[i]->isEnabled());
        EXPECT_TRUE(window->splitSampleTab->subCertificates[i]->isEnabled());
    }
    tab->printButtons[0]->click();
    ASSERT_EQ(viewers.shown.size(), 1);
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(lineStatuses(job), "E,E");
    EXPECT_EQ(tab->Label14->text(), "Expired");
    EXPECT_EQ(counters(window), QStringList({"0", "0", "0", "0"}));

    // Clearing the box puts both tabs back to what the expired status allows.
    tab->Check3->click();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(tab->printButtons[i]->isEnabled());
        EXPECT_FALSE(window->splitSampleTab->subCertificates[i]->isEnabled());
    }
}

TEST_F(CertificatePrintsTest, TheFsiUpdateFinishesTheSampleUnderATypeThatNoCounterShows)
{
    // Added through jobs directly because addJob of the fixture has no parameter for the third
    // value. The job number is therefore written with its slash.
    const qint64 job = jobs.addJob(QStringLiteral("62/00007"), QStringLiteral("L"), QStringLiteral("MA RICE SHIPMENT"));
    jobs.addItemLine(job, QStringLiteral("62-00007"), item, 1, withStatus("FA"));
    // No condition is needed, as this job is the only one in the test.
    db::execute(db(), "UPDATE sample_regis_group SET sample_status = 'FA'");
    frmShowSampleDetail* window =
        open(QStringLiteral("Cert"), job, QStringLiteral("62-00007"), QStringLiteral("JBL62/00007"));
    ASSERT_NE(window, nullptr);
    CertificateTab* tab = window->certificateTab;
    ASSERT_TRUE(tab->cmd_printFSI->isEnabled());
    tab->Check3->setEnabled(true);
    tab->Check3->setChecked(true); // plays no part in the FSI update

    tab->cmd_printFSI->click();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Information");
    EXPECT_EQ(prompter.lastText(), "Sample status is finished");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Information);
    // The update is logged as print type 5. The counters cover types 1 to 4, so all of them stay
    // at "0" although a row was written.
    EXPECT_EQ(logRows(5), 1);
    EXPECT_EQ(lineStatuses(job), "F");
    EXPECT_EQ(counters(window), QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(tab->Label14->text(), "Finished");
    // This button reports by message only and opens no preview.
    EXPECT_TRUE(viewers.shown.isEmpty());
}

// The update works on the whole job but takes only lines in status A: the two of the sample shown
// are finished, and the line of the job's other sample, still in process, is left alone.
TEST_F(CertificatePrintsTest, TheJbiUpdateFinishesTheApprovedLinesOfTheJobOrSaysThatNoneIsApproved)
{
    const qint64 job = addJob(QStringLiteral("62-00008"), "I", {"A", "A"}, "A");
    // A second sample under the same job. Its line order starts again at 1.
    jobs.addItemLine(job, QStringLiteral("62-00009"), item, 1, withStatus("P"));
    frmShowSampleDetail* window =
        open(QStringLiteral("Q&C"), job, QStringLiteral("62-00008"), QStringLiteral("JBI62/00008"));
    ASSERT_NE(window, nullptr);
    CertificateTab* tab = window->certificateTab;
    ASSERT_TRUE(tab->cmd_udpate_JBI->isEnabled());

    tab->cmd_udpate_JBI->click();
    // The leading space is part of the message text, here and in the other answers of this button.
    EXPECT_EQ(prompter.lastText(), " Sample status is finished");
    EXPECT_EQ(prompter.last().title, "Information");
    EXPECT_EQ(lineStatuses(job), "F,F,P");
    EXPECT_EQ(tab->Label14->text(), "Finished");
    // No approved line is left after the update, so the button goes off.
    EXPECT_FALSE(tab->cmd_udpate_JBI->isEnabled());
    // Unlike the FSI update, this one changes statuses without leaving a row in the print log.
    EXPECT_EQ(logRows(), 0);

    // A second press (the button forced on) finds nothing approved and says so.
    tab->cmd_udpate_JBI->setEnabled(true);
    tab->cmd_udpate_JBI->click();
    EXPECT_EQ(prompter.lastText(), " No line of this job is approved, nothing is finished");
    EXPECT_EQ(lineStatuses(job), "F,F,P");
}

TEST_F(CertificatePrintsTest, TheJbiUpdateSaysWhenItLeavesTheSampleShownUnfinished)
{
    // One line is approved and one final approved, so the update can finish only the first and the
    // sample remains open.
    const qint64 job = addJob(QStringLiteral("62-00011"), "I", {"A", "FA"}, "A");
    frmShowSampleDetail* window =
        open(QStringLiteral("Q&C"), job, QStringLiteral("62-00011"), QStringLiteral("JBI62/00011"));
    ASSERT_NE(window, nullptr);
    CertificateTab* tab = window->certificateTab;
    ASSERT_TRUE(tab->cmd_udpate_JBI->isEnabled());

    tab->cmd_udpate_JBI->click();
    // The count in brackets is the number of lines finished by this press: of "A,FA" only the A
    // line, hence 1.
    EXPECT_EQ(
        prompter.lastText(),
        " Only the approved lines were finished (1 of this job); Sample ID 62-00011 is not finished, it still has lines in Final Approved");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Information);
    EXPECT_EQ(lineStatuses(job), "F,FA");
    // With lines in F and FA the label shows the status that is less far along, not the one just
    // written.
    EXPECT_EQ(tab->Label14->text(), "Final Approved") << "the sample's lines are final approved and finished";
    db::Query stored(db(), "SELECT status FROM sample_regis WHERE id = :job");
    // The scalar is dereferenced without a check because the job row was inserted at the start of
    // the test.
    EXPECT_EQ(stored.bind(":job", job).scalar()->toString(), "FA") << "the job follows its lines";
}

// The handlers check the role themselves and return without a message, so hiding the buttons is
// not the only guard.
TEST_F(CertificatePrintsTest, ARoleWithoutTheRightWritesNothingEvenThroughAButtonForcedOn)
{
    const qint64 job = addJob(QStringLiteral("62-00010"), "L", {"A"}, "A");
    frmShowSampleDetail* window =
        open(QStringLiteral("RC"), job, QStringLiteral("62-00010"), QStringLiteral("JBL62/00010"));
    ASSERT_NE(window, nullptr);
    CertificateTab* tab = window->certificateTab;
    EXPECT_TRUE(tab->printButtons[0]->isHidden());
    // A click on a disabled Qt button does nothing, so each button is enabled first; otherwise the
    // handler would never run and the test would prove nothing.
    for (QPushButton* button : {tab->printButtons[0], tab->cmd_printFSI, tab->cmd_udpate_JBI}) {
        button->setVisible(true);
        button->setEnabled(true);
        button->click();
    }
    EXPECT_TRUE(viewers.shown.isEmpty());
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(lineStatuses(job), "A");
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
}

TEST_F(CertificatePrintsTest, TheReceiptShowsTheJobsCurrencyAndFollowsTheESignatureBox)
{
    const qint64 job = addJob(QStringLiteral("62-00011"), "L", {"A"}, "A");
    // The currency together with a rate is what makes the fee heading read USD.
    db::execute(db(), "UPDATE sample_regis SET currency_id = 2, ex_rate = 33.5 WHERE id = :job", {{":job", job}});
    frmShowSampleDetail* window =
        open(QStringLiteral("Cert"), job, QStringLiteral("62-00011"), QStringLiteral("JBL62/00011"));
    ASSERT_NE(window, nullptr);
    CertificateTab* tab = window->certificateTab;

    // The first receipt is printed with the box as it stands on opening, the second after it is
    // cleared, so the two records differ only in the e-signature and in export.
    tab->cmd_ros->click();
    tab->chk_eSig->setChecked(false);
    tab->cmd_ros->click();
    ASSERT_EQ(viewers.shown.size(), 2);
    for (const ShownViewer& viewer : viewers.shown) {
        EXPECT_EQ(viewer.caption, "Receipt Of Sample");
        EXPECT_EQ(viewer.reportName, "ReceiptOfSample_1.rpt");
        EXPECT_TRUE(viewer.modal);
        EXPECT_TRUE(viewer.text.contains(QStringLiteral("Analysis fee (USD)"))) << viewer.text.toStdString();
    }
    EXPECT_FALSE(viewers.shown[0].exportEnabled);
    EXPECT_TRUE(viewers.shown[0].eSignatureWhileShown);
    EXPECT_TRUE(viewers.shown[1].exportEnabled);
    EXPECT_FALSE(viewers.shown[1].eSignatureWhileShown);
    // The flag ends as false after the signed receipt as well as after the unsigned one.
    EXPECT_FALSE(state.PrintWithESignature);
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(lineStatuses(job), "A");
}

// The currency is the same as in the test before, but with no exchange rate the heading falls back
// to THB.
TEST_F(CertificatePrintsTest, TheReceiptOfAJobWithoutARateHeadsItsFeesInBaht)
{
    const qint64 job = addJob(QStringLiteral("62-00011"), "L", {"A"}, "A");
    db::execute(db(), "UPDATE sample_regis SET currency_id = 2, ex_rate = NULL WHERE id = :job", {{":job", job}});
    frmShowSampleDetail* window =
        open(QStringLiteral("Cert"), job, QStringLiteral("62-00011"), QStringLiteral("JBL62/00011"));
    ASSERT_NE(window, nullptr);
    window->certificateTab->cmd_ros->click();
    ASSERT_EQ(viewers.shown.size(), 1);
    EXPECT_TRUE(viewers.shown[0].text.contains(QStringLiteral("Analysis fee (THB)")))
        << viewers.shown[0].text.toStdString();
}

TEST_F(CertificatePrintsTest, TheJobSummaryListsEverySampleOfTheJobWithItsLinesAndTotals)
{
    const qint64 analyst =
        jobs.addStaff(QStringLiteral("ANL"), QStringLiteral("Somchai Kaewmanee"), QStringLiteral("Chemist"));
    // The job starts without lines because the two samples need different amounts, statuses and
    // analysts.
    const qint64 job = addJob(QStringLiteral("62-00012"), "L", {}, "A");
    LineValues approved = withStatus("A");
    approved.analyst = analyst;
    approved.amount = 1200;
    LineValues inWork = withStatus("P");
    inWork.amount = 800;
    jobs.addItemLine(job, QStringLiteral("62-00012"), item, 1, approved);
    jobs.addItemLine(job, QStringLiteral("62-00013"), item, 1, inWork);
    // The totals follow from these values: 1,200 + 800 = 2,000; 10 percent discount is 200,
    // leaving 1,800; 7 percent VAT on that is 126, giving 1,926.
    db::execute(db(), "UPDATE sample_regis SET ex_rate = 1, discount = 10, vat = 7 WHERE id = :job", {{":job", job}});
    // A second job with a line of its own, which must not appear in the summary of the first.
    const qint64 otherJob = addJob(QStringLiteral("62-00014"), "L", {"A"}, "A");
    ASSERT_NE(otherJob, job);

    // Opened on the second sample, so listing 62-00012 as well shows that the summary goes by job
    // and not by the selected sample.
    frmShowSampleDetail* window =
        open(QStringLiteral("SSD"), job, QStringLiteral("62-00013"), QStringLiteral("JBL62/00012"));
    ASSERT_NE(window, nullptr);
    window->certificateTab->lbl_job_summary->click();
    ASSERT_EQ(viewers.shown.size(), 1) << prompter.lastText().toStdString();
    const ShownViewer& viewer = viewers.shown.first();
    EXPECT_EQ(viewer.caption, "Job Summary");
    EXPECT_TRUE(viewer.modal);
    for (const char* shown :
         {"JOB SUMMARY", "JBL62/00012", "Sample ID 62-00012", "Sample ID 62-00013", "Somchai Kaewmanee", "Approved",
          "Processing", "Subtotal 62-00012: 1,200.00", "Subtotal 62-00013: 800.00", "Samples: 2", "2,000.00", "200.00",
          "1,800.00", "126.00", "1,926.00"})
        EXPECT_TRUE(viewer.text.contains(QString::fromUtf8(shown))) << shown << "\n" << viewer.text.toStdString();
    EXPECT_FALSE(viewer.text.contains(QStringLiteral("62-00014")));
    EXPECT_EQ(logRows(), 0);
}

} // namespace pelmora::test
