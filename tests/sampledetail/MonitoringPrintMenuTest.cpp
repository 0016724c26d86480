/*
 * Triggers entries of the information window's pop-up menu and checks which preview or window
 * opens. The fixture has the window registry fill a menu, and each test writes the chosen row into
 * the shared application state before triggering an action. ViewerWatch records the viewers that
 * appear, while the prompter shows whether a message came up. The row must be chosen before the
 * entry, because the two are connected only through that state.
 */
#include "support/CertificateJobs.h"

#include "common/AppState.h"
#include "sampledetail/ui/RegisterWindows.h"
#include "shell/SharedWindows.h"
#include "shell/WindowRegistry.h"
#include "support/ProgramRun.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "support/ViewerWatch.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

using namespace pelmora::sampledetail::ui;

namespace pelmora::test {

namespace {

// Registers the shared windows together with the sample detail windows, so that a menu entry can
// open either kind.
shell::WindowRegistrar sampleDetailWindows()
{
    shell::WindowRegistrar registrar;
    shell::registerSharedWindows(registrar);
    registerWindows(registrar);
    return registrar;
}

} // namespace

// The monitoring list's pop-up menu as the information window builds it, with a row chosen.
class MonitoringPrintMenuTest : public DbTest {
protected:
    // The registry was built with a reference to the state before this body runs, so the
    // connection and report folder are filled in here, ahead of the first menu action.
    MonitoringPrintMenuTest()
    {
        state.DbConnection = &db();
        state.ReportFolder = sourceReportFolder();
        registry.addMenuEntries(QStringLiteral("frmInformation/Popmenu"), menu);
    }
    ~MonitoringPrintMenuTest() override
    {
        // Windows are closed and pending events handled while the state, the registry and the menu
        // still exist, since members are destroyed only after this body.
        registry.closeAllWindows();
        QApplication::processEvents();
    }

    void chooseRow(qint64 jobId, const QString& jobNo, const QString& sampleNo)
    {
        state.handOff.SelectedSampleRegisId = jobId;
        state.handOff.SelectedJobNo = jobNo;
        state.handOff.SelectedSampleNo = sampleNo;
    }
    // The entry must be the object name of an action in the menu, because findChild returns null
    // for any other name.
    void choose(const char* entry) { menu.findChild<QAction*>(QString::fromLatin1(entry))->trigger(); }
    // Adds a job with one sample and one item line and returns the job id that chooseRow needs.
    // The fixed commence date gives the preview a known date to show, and the line's id is kept in
    // lines for tests that split the sample.
    qint64 addSample(const QString& batchNo, const QString& sampleNo, const char* regisFlag = "L")
    {
        const qint64 job = jobs.addJob(batchNo, QString::fromLatin1(regisFlag));
        LineValues values;
        values.commence = QDate(2015, 3, 3);
        lines << jobs.addItemLine(job, sampleNo, item, 1, values);
        return job;
    }

    // Declared before the registry and the viewer watch, which both take it, so it outlives them.
    common::AppState state;
    shell::WindowRegistry registry{state, nullptr, sampleDetailWindows()};
    RecordingPrompter prompter;
    ViewerWatch viewers{state};
    CertificateJobs jobs{db()};
    qint64 item = jobs.addItem(QStringLiteral("Moisture"));
    QList<qint64> lines;
    QMenu menu;
};

TEST_F(MonitoringPrintMenuTest, ADraftPreviewsTheWholeSampleUnlessItHasSplitReports)
{
    chooseRow(addSample("15/00001", "15-00001"), "JBL15/00001", "15-00001");
    choose("mnudcer4");
    // The preview is waited for before the list is checked and indexed, as reading shown[0] from
    // an empty list would be invalid.
    ASSERT_TRUE(viewers.waitForShown(1));
    ASSERT_EQ(viewers.shown.size(), 1);
    EXPECT_EQ(viewers.shown[0].caption, "Draft Certificate With U value");
    EXPECT_FALSE(viewers.shown[0].modal);
    EXPECT_TRUE(viewers.shown[0].exportEnabled);
    EXPECT_TRUE(viewers.shown[0].text.contains("TEST REPORT(DRAFT)"));
    EXPECT_TRUE(viewers.shown[0].text.contains("March 03, 2015")) << "the information window's dates";
    EXPECT_EQ(state.handOff.DraftCertificateKind, 3);

    // The flag "I" makes this an internal job, numbered JBI and not JBL, and its draft has to
    // carry the internal heading.
    chooseRow(addSample("15/00002", "15-00002", "I"), "JBI15/00002", "15-00002");
    choose("mnudcer1");
    ASSERT_TRUE(viewers.waitForShown(2));
    ASSERT_EQ(viewers.shown.size(), 2);
    EXPECT_TRUE(viewers.shown[1].text.contains("INTERNAL TEST REPORT"));

    // The last stored line belongs to 15-00002, so the sample already chosen now has a split
    // report. The next draft entry must then open the split window, and the number of viewers
    // stays at two.
    jobs.addLineToSplit(QStringLiteral("15-00002/01"), lines.last());
    choose("mnudcer2");
    EXPECT_EQ(viewers.shown.size(), 2);
    EXPECT_TRUE(registry.isOpen(QStringLiteral("frmSamSplit")));
    // The draft kind is handed over even though no viewer opened. Entry mnudcer2 gives 1, just as
    // mnudcer4 gave 3 above.
    EXPECT_EQ(state.handOff.DraftCertificateKind, 1);
    // Neither the two previews nor the split window may leave a row in the print log.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_print_cer")), 0);
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
}

TEST_F(MonitoringPrintMenuTest, TheReceiptPreviewLocksExportInTheReportButNotInTheViewer)
{
    chooseRow(addSample("15/00003", "15-00003"), "JBL15/00003", "15-00003");
    choose("mnuROS");
    ASSERT_TRUE(viewers.waitForShown(1));
    ASSERT_EQ(viewers.shown.size(), 1);
    EXPECT_TRUE(viewers.shown[0].reportName.contains("ReceiptOfSample_1")) << viewers.shown[0].reportName.toStdString();
    // The viewer itself still offers export here, whatever the report does about it, and the
    // receipt is shown with the e-signature flag off.
    EXPECT_TRUE(viewers.shown[0].exportEnabled);
    EXPECT_FALSE(viewers.shown[0].eSignatureWhileShown);
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
}

} // namespace pelmora::test
