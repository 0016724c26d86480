/*
 * Drives the split tab of the sample window, and the separate window for split drafts, through
 * their real buttons and lists. The fixture fills the shared state with the connection, role and
 * chosen sample, opens a window through the registry, and then compares the widgets, the recorded
 * message boxes, the previews and the database rows. The hand-off values must be set before a
 * window is shown, because it takes its sample from them when it opens. Printing a sub certificate
 * counts for the whole sample, whereas drafts leave the print log and the line statuses alone.
 */
#include "support/CertificateJobs.h"

#include "common/AppState.h"
#include "db/Query.h"
#include "sampledetail/ui/CertificateTab.h"
#include "sampledetail/ui/RegisterWindows.h"
#include "sampledetail/ui/SplitLineList.h"
#include "sampledetail/ui/SplitSampleTab.h"
#include "sampledetail/ui/frmSamSplit.h"
#include "sampledetail/ui/frmShowSampleDetail.h"
#include "shell/SharedWindows.h"
#include "shell/WindowRegistry.h"
#include "support/ProgramRun.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "support/ViewerWatch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace pelmora::sampledetail;
using namespace pelmora::sampledetail::ui;

namespace pelmora::test {

namespace {

// Holds the shared windows as well as those of the sample detail module, so that the registry can
// open either kind by name.
shell::WindowRegistrar sampleDetailWindows()
{
    shell::WindowRegistrar registrar;
    shell::registerSharedWindows(registrar);
    registerWindows(registrar);
    return registrar;
}

QStringList entries(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Only the first column, which holds the item name.
QStringList items(const SplitLineList* list)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(0);
    return texts;
}

// Ticks every row with this name and does nothing if there is none, so a misspelt item shows up
// only in the later checks.
void tick(SplitLineList* list, const QString& item)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row)->text(0) == item)
            list->topLevelItem(row)->setCheckState(0, Qt::Checked);
    }
}

// A release without a press is enough, as the draft menu reacts to the release. The event goes to
// the viewport, the part of a list widget that receives mouse events.
void releaseRightButtonOver(QListWidget* list)
{
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, QPoint(5, 5));
}

} // namespace

// A sample of three approved item lines (Moisture, Ash, Protein) of a JBI or JBL job.
class SplitSampleTabTest : public DbTest {
protected:
    SplitSampleTabTest()
    {
        // The registry already refers to this state, but no window is open yet, so the values can
        // still be filled in here.
        state.DbConnection = &db();
        state.CurrentStaffId = 5;
        state.ReportFolder = sourceReportFolder();
    }
    ~SplitSampleTabTest() override
    {
        // Windows are closed while the state and the connection it points to still exist; members
        // and the base class are destroyed only after this body. Pending events are then handled
        // before that happens.
        registry.closeAllWindows();
        QApplication::processEvents();
    }

    qint64 addJob(const QString& sampleNo, const QString& regisFlag)
    {
        // The job number is the sample number with a slash for the hyphen: 62-00001 gives
        // 62/00001.
        const qint64 job = jobs.addJob(sampleNo.left(2) + QLatin1Char('/') + sampleNo.mid(3), regisFlag);
        LineValues values;
        values.analyst = analyst;
        int order = 0;
        for (const char* name : {"Moisture", "Ash", "Protein"})
            jobs.addItemLine(job, sampleNo, jobs.addItem(QString::fromLatin1(name)), ++order, values);
        return job;
    }

    frmShowSampleDetail* open(const QString& role, qint64 jobId, const QString& sampleNo, const QString& jobNo)
    {
        // Closes a window left from an earlier call, so that the next show builds one for the new
        // role and sample.
        registry.close(QStringLiteral("frmShowSampleDetail"));
        state.CurrentRoleCode = pelmora::common::Role::fromStored(role);
        state.handOff.SelectedSampleRegisId = jobId;
        state.handOff.SelectedSampleNo = sampleNo;
        state.handOff.SelectedJobNo = jobNo;
        // Gives null if no window opens or it has another class, so callers assert on the result
        // before using it.
        return qobject_cast<frmShowSampleDetail*>(registry.show(QStringLiteral("frmShowSampleDetail")));
    }

    // New, the lines ticked, Save.
    void split(SplitSampleTab* tab, const QStringList& lines)
    {
        tab->cmdsplitnew->click();
        for (const QString& line : lines)
            tick(tab->ListView1, line);
        tab->cmdsplitadd->click();
    }

    // Must come before the registry and the viewer watch, which both refer to it; in the same way
    // jobs must come before analyst.
    common::AppState state;
    shell::WindowRegistry registry{state, nullptr, sampleDetailWindows()};
    RecordingPrompter prompter;
    ViewerWatch viewers{state};
    CertificateJobs jobs{db()};
    qint64 analyst = jobs.addStaff(QStringLiteral("AN1"), QStringLiteral("Analyst One"), QStringLiteral("Analyst"));
};

TEST_F(SplitSampleTabTest, SplitReportsAreMadeKeptAndRenumberedOnTheTab)
{
    const qint64 job = addJob(QStringLiteral("62-00001"), QStringLiteral("L"));
    frmShowSampleDetail* window =
        open(QStringLiteral("Cert"), job, QStringLiteral("62-00001"), QStringLiteral("JBL62/00001"));
    ASSERT_NE(window, nullptr);
    SplitSampleTab* tab = window->splitSampleTab;
    EXPECT_EQ(window->SSTab1->tabText(1), "Split Sample (0)");
    EXPECT_FALSE(tab->cmdsplitdel->isEnabled());
    EXPECT_EQ(items(tab->ListView1), (QStringList{"Moisture", "Ash", "Protein"}));

    // Nothing to delete or renumber yet.
    tab->cmdsplitdel->setEnabled(true);
    tab->cmdsplitdel->click();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "warnning");
    EXPECT_EQ(prompter.lastText(), "Cannot delete sub sample");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Critical);
    // Command12 is the renumber button. With no split report it only warns, where the delete above
    // reports a critical error.
    tab->Command12->click();
    EXPECT_EQ(prompter.last().title, "warnning");
    EXPECT_EQ(prompter.lastText(), "Please split sample_no");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Warning);
    // Forgets the two expected boxes, so that the check for an empty prompter at the end covers
    // everything from here on.
    prompter.clear();

    split(tab, {"Moisture"});
    // Done step by step instead of through split, because the revision has to be typed between New
    // and Save.
    tab->cmdsplitnew->click();
    tab->txtrevise->setText(QStringLiteral("Rev. 2"));
    tick(tab->ListView1, QStringLiteral("Ash"));
    tick(tab->ListView1, QStringLiteral("Protein"));
    tab->cmdsplitadd->click();
    EXPECT_EQ(entries(tab->Listno), (QStringList{"62-00001/01", "62-00001/02"}));
    EXPECT_EQ(window->SSTab1->tabText(1), "Split Sample (2)");
    EXPECT_TRUE(tab->ListView1->topLevelItemCount() == 0);
    // After a save the tab goes on showing the report just saved, with its lines and revision.
    EXPECT_EQ(tab->lblsample_no->text(), "62-00001/02");
    EXPECT_EQ(items(tab->ListView2), (QStringList{"Ash", "Protein"}));
    EXPECT_EQ(tab->txtrevise->text(), "Rev. 2");
    EXPECT_FALSE(tab->Check2->isChecked());

    // Every line is split: New adds nothing.
    tab->cmdsplitnew->click();
    EXPECT_EQ(tab->Listno->count(), 2);

    // The first report emptied, then "..": the second becomes 01 with its lines and revision.
    tab->Listno->setCurrentRow(0);
    EXPECT_EQ(items(tab->ListView2), QStringList{"Moisture"});
    // Check1 ticks the lines of the report on view, so the delete takes Moisture, the only line of
    // 01, and the report goes with it.
    tab->Check1->click();
    tab->cmdsplitdel->click();
    EXPECT_EQ(entries(tab->Listno), QStringList{"62-00001/02"});
    // Once 01 is gone, the tab moves on to the remaining report, still numbered 02.
    EXPECT_EQ(tab->lblsample_no->text(), "62-00001/02");
    tab->Command12->click();
    EXPECT_EQ(entries(tab->Listno), QStringList{"62-00001/01"});
    // Renumbering leaves no report chosen: label and lines are empty until a row is picked again.
    EXPECT_TRUE(tab->lblsample_no->text().isEmpty());
    EXPECT_EQ(tab->ListView2->topLevelItemCount(), 0);
    tab->Listno->setCurrentRow(0);
    EXPECT_EQ(items(tab->ListView2), (QStringList{"Ash", "Protein"}));
    EXPECT_EQ(tab->txtrevise->text(), "Rev. 2");
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
}

TEST_F(SplitSampleTabTest, ASubCertificateLogsTheSampleOnceAndFinishesItWhole)
{
    const qint64 job = addJob(QStringLiteral("62-00002"), QStringLiteral("L"));
    frmShowSampleDetail* window =
        open(QStringLiteral("Cert"), job, QStringLiteral("62-00002"), QStringLiteral("JBL62/00002"));
    ASSERT_NE(window, nullptr);
    SplitSampleTab* tab = window->splitSampleTab;
    // Two of the three lines are split, and Protein stays in no report; the counts further down
    // depend on that.
    split(tab, {"Moisture"});
    split(tab, {"Ash"});
    ASSERT_EQ(tab->lblsample_no->text(), "62-00002/02");
    ASSERT_TRUE(tab->subCertificates[2]->isEnabled());

    // A preview closed without printing writes nothing.
    tab->subCertificates[2]->click();
    ASSERT_EQ(viewers.shown.size(), 1);
    EXPECT_EQ(viewers.shown.last().caption, "Certificate With LOQ");
    EXPECT_FALSE(viewers.shown.last().exportEnabled);
    EXPECT_TRUE(viewers.shown.last().text.contains(QStringLiteral("62-00002/02")));
    EXPECT_FALSE(state.PrintWithESignature);
    EXPECT_EQ(count("SELECT count(*) FROM sample_print_cer"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group WHERE status = 'F'"), 0);
    EXPECT_EQ(window->certificateTab->counters[2]->text(), "0");

    const QTemporaryDir out;
    // From here on the viewer prints every preview twice into the temporary folder, to show that a
    // second print from one preview adds no second log row.
    viewers.printEachPreviewTwice(out.filePath("sub.pdf"));
    tab->subCertificates[2]->click();
    ASSERT_EQ(viewers.shown.size(), 2);
    // The log holds the whole sample number, not 62-00002/02, and the button at index 2 is stored
    // as print type 3.
    EXPECT_EQ(count("SELECT count(*) FROM sample_print_cer WHERE sample_no = '62-00002' AND print_type = 3"), 1);
    // Report 02 holds only Ash, yet all three lines become F, including Protein, which is in no
    // report.
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group WHERE status = 'F'"), 3);
    EXPECT_EQ(window->certificateTab->counters[2]->text(), "1");
    EXPECT_EQ(window->certificateTab->Label14->text(), "Finished");
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
}

TEST_F(SplitSampleTabTest, WithPrintByDoNotUpdateStatusASubCertificateWritesNothing)
{
    const qint64 job = addJob(QStringLiteral("62-00003"), QStringLiteral("L"));
    // Has no WHERE, so every line in the database becomes E; the job just added owns the three
    // lines counted below.
    db::execute(db(), "UPDATE sample_regis_group SET status = 'E', sample_status = 'E'");
    frmShowSampleDetail* window =
        open(QStringLiteral("SSD"), job, QStringLiteral("62-00003"), QStringLiteral("JBL62/00003"));
    ASSERT_NE(window, nullptr);
    SplitSampleTab* tab = window->splitSampleTab;
    split(tab, {"Ash"});
    tab->chk_eSigSplit->click();
    // This box sits on the certificate tab but also governs the prints of the split tab, so both
    // tabs have to be set up.
    window->certificateTab->Check3->click();

    tab->subCertificates[0]->click();
    ASSERT_EQ(viewers.shown.size(), 1);
    EXPECT_TRUE(viewers.shown.last().exportEnabled);
    EXPECT_EQ(count("SELECT count(*) FROM sample_print_cer"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group WHERE status = 'E'"), 3);

    // No split report shown: nothing is printed, and the user is told why.
    tab->Command12->click();
    tab->subCertificates[0]->click();
    EXPECT_EQ(viewers.shown.size(), 1);
    EXPECT_EQ(prompter.lastText(), "Please choose a saved split report with analyses to print");
}

TEST_F(SplitSampleTabTest, TheDraftMenuOpensForTheRightButtonOverAReportWithLines)
{
    const qint64 job = addJob(QStringLiteral("62-00004"), QStringLiteral("I"));
    frmShowSampleDetail* window =
        open(QStringLiteral("RC"), job, QStringLiteral("62-00004"), QStringLiteral("JBI62/00004"));
    ASSERT_NE(window, nullptr);
    SplitSampleTab* tab = window->splitSampleTab;
    // The menu needs a listed report, stored lines in it and the right button. The steps below add
    // these one at a time and expect the menu only when all are met.
    releaseRightButtonOver(tab->Listno);
    EXPECT_FALSE(tab->mnureport->isVisible()) << "no split report";
    // New puts a number in the list without storing anything, so there is still nothing to draft.
    tab->cmdsplitnew->click();
    releaseRightButtonOver(tab->Listno);
    EXPECT_FALSE(tab->mnureport->isVisible()) << "a new number without lines";
    tick(tab->ListView1, QStringLiteral("Ash"));
    tab->cmdsplitadd->click();
    QTest::mouseRelease(tab->Listno->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(tab->mnureport->isVisible()) << "the left button";
    releaseRightButtonOver(tab->Listno);
    EXPECT_TRUE(tab->mnureport->isVisible());
    // Closes the popup first; the action is then triggered directly, without going through the
    // menu.
    tab->mnureport->hide();

    tab->splitDrafts[1]->trigger();
    ASSERT_EQ(viewers.shown.size(), 1);
    EXPECT_EQ(viewers.shown.last().caption, "Draft Certificate MDL");
    EXPECT_TRUE(viewers.shown.last().text.contains(QStringLiteral("INTERNAL TEST REPORT")))
        << viewers.shown.last().text.toStdString();
    // A draft is shown without a log entry and without finishing a line.
    EXPECT_EQ(count("SELECT count(*) FROM sample_print_cer"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group WHERE status = 'F'"), 0);
}

TEST_F(SplitSampleTabTest, TheSplitDraftWindowShowsTheReportsOfTheSampleOfItsOpening)
{
    const qint64 first = addJob(QStringLiteral("62-00005"), QStringLiteral("L"));
    const qint64 second = addJob(QStringLiteral("62-00006"), QStringLiteral("L"));
    // Both samples get one report for each line, 01 to 03. With two samples in the database, a
    // window that kept the first one would list the wrong numbers.
    for (const auto& [job, sampleNo] :
         {std::pair{first, QStringLiteral("62-00005")}, std::pair{second, QStringLiteral("62-00006")}}) {
        // The ids are read whole before the inserts: one connection runs one statement at a time.
        QList<qint64> lineIds;
        db::Query lines(db(), "SELECT id FROM sample_regis_group WHERE sample_regis_id = :job ORDER BY id");
        lines.bind(":job", job).exec();
        while (lines.next())
            lineIds << lines.int64(0);
        int run = 0;
        for (const qint64 lineId : lineIds)
            jobs.addLineToSplit(QStringLiteral("%1/%2").arg(sampleNo).arg(++run, 2, 10, QLatin1Char('0')), lineId);
    }
    // Closes the window before setting the new sample and kind, because these are read at opening.
    const auto openDrafts = [&](const QString& sampleNo, int kind) {
        registry.close(QStringLiteral("frmSamSplit"));
        state.handOff.SelectedSampleNo = sampleNo;
        state.handOff.SelectedJobNo = QStringLiteral("JBL") + sampleNo.left(2) + QLatin1Char('/') + sampleNo.mid(3);
        state.handOff.DraftCertificateKind = kind;
        return qobject_cast<frmSamSplit*>(registry.show(QStringLiteral("frmSamSplit")));
    };

    frmSamSplit* drafts = openDrafts(QStringLiteral("62-00005"), 2);
    ASSERT_NE(drafts, nullptr);
    EXPECT_EQ(drafts->windowTitle(), "Draft Certificate With LOQ");
    // Same kind, other sample: the list and the labels must follow the second sample, with its
    // first report already chosen.
    drafts = openDrafts(QStringLiteral("62-00006"), 2);
    ASSERT_NE(drafts, nullptr);
    EXPECT_EQ(entries(drafts->List1), (QStringList{"62-00006/01", "62-00006/02", "62-00006/03"}));
    EXPECT_EQ(drafts->Label1->text(), "62-00006");
    EXPECT_EQ(drafts->lblsamplesplit->text(), "62-00006/01");

    // Command3 drafts the whole sample and Command1 the report chosen in the list. Row 2 counts
    // from zero, so the second viewer shows 62-00006/03.
    drafts->Command3->click();
    drafts->List1->setCurrentRow(2);
    drafts->Command1->click();
    // These viewers are not modal, so the clicks do not wait for them; the test has to wait until
    // both are up before reading them.
    ASSERT_TRUE(viewers.waitForShown(2));
    ASSERT_EQ(viewers.shown.size(), 2);
    for (const ShownViewer& viewer : viewers.shown) {
        EXPECT_EQ(viewer.caption, "Draft Certificate With LOQ");
        EXPECT_FALSE(viewer.modal);
        EXPECT_TRUE(viewer.text.contains(QStringLiteral("TEST REPORT(DRAFT)"))) << viewer.text.toStdString();
    }
    EXPECT_EQ(viewers.shown[0].reportName, "CertificateIII_1.rpt");
    EXPECT_EQ(viewers.shown[1].reportName, "SubCertificateIII_1.rpt");
    EXPECT_TRUE(viewers.shown[1].text.contains(QStringLiteral("62-00006/03"))) << viewers.shown[1].text.toStdString();

    // Kind 7 matches no draft: the window still opens, but without a title, and neither button
    // shows a viewer or a message. The count of 2 is left from the drafts above.
    drafts = openDrafts(QStringLiteral("62-00006"), 7);
    ASSERT_NE(drafts, nullptr);
    EXPECT_TRUE(drafts->windowTitle().isEmpty());
    drafts->Command3->click();
    drafts->Command1->click();
    EXPECT_EQ(viewers.shown.size(), 2);
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
}

} // namespace pelmora::test
