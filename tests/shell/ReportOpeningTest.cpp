#include "ReportSessionFixture.h"
#include "db/Transaction.h"
#include "reporting/Condition.h"
#include "reporting/ReportBatch.h"
#include "reporting/ReportDocument.h"
#include "reporting/ui/frmReportViewer.h"
#include "shell/ReportOpening.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <stdexcept>

using namespace pelmora::shell;
using namespace pelmora::reporting;
using namespace pelmora::reporting::ui;

namespace pelmora::test {

class ReportOpeningTest : public ReportSessionFixture {
protected:
    void SetUp() override { addUnits({{"PPM", "ppm"}, {"KG", "Kilogram"}, {"MGKG", "mg/kg"}}); }
};

TEST_F(ReportOpeningTest, MissingTemplateShowsTheErrorAndPrintsNothing)
{
    EXPECT_EQ(OpenReport(state, QStringLiteral("Master\\missing.rpt")), nullptr);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("Report Master\\missing.rpt: the template"))) << prompter.lastText().toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmReportViewer*>(w), nullptr);
}

TEST_F(ReportOpeningTest, ARequestOpensItsReportWithSelectionAndFieldsOrShowsWhyNot)
{
    BatchDocument request{QStringLiteral("Master\\unit.rpt"), Selection::field("unit.code").eq("MGKG"), {{"head", "UNITS"}}};
    QPointer<frmReportViewer> viewer = ShowReport(state, request, ReportDestination::Viewer);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(prompter.empty());
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer, Qt::Key_Escape); // closes the viewer, as its close box does
    QApplication::processEvents();
    EXPECT_TRUE(viewer.isNull() || viewer->isHidden());

    request.formulas = {{"no such field", "x"}};
    EXPECT_EQ(ShowReport(state, request, ReportDestination::Viewer), nullptr);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("Report Master\\unit.rpt:"))) << prompter.lastText().toStdString();
}

TEST_F(ReportOpeningTest, TheCallersStepRunsAtTheFirstOutputOfThePreviewAndCanStopIt)
{
    int steps = 0;
    bool ready = false;
    const auto step = [&] {
        ++steps;
        return ready;
    };
    const BatchDocument missing{QStringLiteral("Master\\missing.rpt"), Selection::field("unit.code").eq("KG"), {}};
    EXPECT_EQ(ShowReport(state, missing, ReportDestination::Viewer, {}, step), nullptr);
    EXPECT_EQ(steps, 0) << "a report that cannot be laid out runs no step";
    EXPECT_EQ(prompter.boxes().size(), 1);

    // A preview closed without output runs no step.
    const BatchDocument units{QStringLiteral("Master\\unit.rpt"), Selection::field("unit.code").eq("KG"), {}};
    frmReportViewer* closed = ShowReport(state, units, ReportDestination::Viewer, {}, step);
    ASSERT_TRUE(closed);
    closed->close();
    EXPECT_EQ(steps, 0);

    frmReportViewer* viewer = ShowReport(state, units, ReportDestination::Viewer, {}, step);
    ASSERT_TRUE(viewer);
    const QTemporaryDir target;
    EXPECT_FALSE(viewer->exportTo(target.filePath(QStringLiteral("refused.pdf"))));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(QFileInfo::exists(target.filePath(QStringLiteral("refused.pdf")))) << "a refused step outputs nothing";

    ready = true;
    EXPECT_TRUE(viewer->exportTo(target.filePath(QStringLiteral("first.pdf"))));
    EXPECT_TRUE(viewer->exportTo(target.filePath(QStringLiteral("again.pdf"))));
    EXPECT_EQ(steps, 2) << "the step runs once, before the first output";
    EXPECT_TRUE(QFileInfo::exists(target.filePath(QStringLiteral("first.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(target.filePath(QStringLiteral("again.pdf"))));
    viewer->close();

    // Printed first: the step runs before the print, once.
    frmReportViewer* printed = ShowReport(state, units, ReportDestination::Viewer, {}, step);
    ASSERT_TRUE(printed);
    for (const char* file : {"printed.pdf", "reprinted.pdf"}) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.filePath(QString::fromLatin1(file)));
        EXPECT_TRUE(printed->printOn(printer)) << file;
        EXPECT_GT(QFileInfo(target.filePath(QString::fromLatin1(file))).size(), 0) << file;
    }
    EXPECT_EQ(steps, 3);
    printed->close();

    // An error of the step is shown, and nothing is output.
    frmReportViewer* failing = ShowReport(state, units, ReportDestination::Viewer, QStringLiteral("Units"),
                                          [] () -> bool { throw std::runtime_error("the log is locked"); });
    ASSERT_TRUE(failing);
    EXPECT_FALSE(failing->exportTo(target.filePath(QStringLiteral("failed.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(target.filePath(QStringLiteral("failed.pdf"))));
    EXPECT_EQ(prompter.boxes().size(), 2);
    failing->close();
}

// A layout or an export that takes over a second shows its progress; cancelled there, nothing is
// shown or written, and the caller's step (a print log) never runs.
TEST_F(ReportOpeningTest, ACancelledLayoutOrExportShowsAndWritesNothing)
{
    db::Transaction tx(db());
    for (int i = 0; i < 8000; ++i)
        db::Query(db(), QStringLiteral("INSERT INTO unit (code, name, remarks) VALUES (:code, :code, '')"))
            .bind(QStringLiteral(":code"), QStringLiteral("U%1").arg(i, 5, 10, QLatin1Char('0')))
            .exec();
    tx.commit();
    QString cancelIn = QStringLiteral("dlgReportProgress");
    bool cancelled = false;
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(w);
            if (progress && progress->objectName() == cancelIn && progress->isVisible()) {
                cancelled = true;
                progress->cancel();
            }
        }
    });
    canceller.start(20);

    int steps = 0;
    const auto step = [&] { return ++steps > 0; };
    const BatchDocument units{QStringLiteral("Master\\unit.rpt"), {}, {}};
    EXPECT_EQ(ShowReport(state, units, ReportDestination::Viewer, {}, step), nullptr);
    EXPECT_TRUE(cancelled);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmReportViewer*>(w) && w->isVisible());

    cancelIn = QStringLiteral("dlgExportProgress");
    cancelled = false;
    frmReportViewer* viewer = ShowReport(state, units, ReportDestination::Viewer, {}, step);
    ASSERT_TRUE(viewer);
    const QTemporaryDir target;
    EXPECT_FALSE(viewer->exportTo(target.filePath(QStringLiteral("units.pdf"))));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(QFileInfo::exists(target.filePath(QStringLiteral("units.pdf"))));
    viewer->close();

    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
}

TEST_F(ReportOpeningTest, UnitListingListsEveryUnitByCode)
{
    auto report = OpenReport(state, QStringLiteral("Master\\unit.rpt"));
    ASSERT_TRUE(report);
    const QStringList lines = report->render().text().split(QLatin1Char('\n'));
    const qsizetype header = lines.indexOf(QStringLiteral("Code | Name | Remarks"));
    ASSERT_GE(header, 0) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines.mid(header + 1, 3), QStringList({QStringLiteral("KG | Kilogram"), QStringLiteral("MGKG | mg/kg"), QStringLiteral("PPM | ppm")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("Page 1 of 1")));
    EXPECT_TRUE(prompter.empty());
}

TEST_F(ReportOpeningTest, EveryPreviewHasItsOwnViewerAtFullSizeWithExportOnlyWithoutESignature)
{
    auto report = OpenReport(state, QStringLiteral("Master\\unit.rpt"));
    ASSERT_TRUE(report);
    report->setSelection(Selection::field("unit.code").eq("KG"));
    frmReportViewer* first = ShowReport(state, *report, ReportDestination::Viewer);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Report"));
    EXPECT_TRUE(first->isMaximized());
    EXPECT_EQ(first->zoomPercent(), 100);
    EXPECT_TRUE(first->exportEnabled());
    EXPECT_TRUE(first->findChild<QScrollArea*>(QStringLiteral("CRViewer91"))->isVisible());

    state.PrintWithESignature = true;
    report->setSelection(Selection::field("unit.code").eq("PPM"));
    frmReportViewer* second = ShowReport(state, *report, ReportDestination::Viewer, QStringLiteral("Units"));
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Units"));
    EXPECT_FALSE(second->exportEnabled());
    EXPECT_FALSE(second->findChild<QAction*>(QStringLiteral("actExport"))->isEnabled());

    EXPECT_TRUE(first->report().text().contains(QStringLiteral("KG | Kilogram")));
    EXPECT_FALSE(first->report().text().contains(QStringLiteral("PPM | ppm")));
    EXPECT_TRUE(second->report().text().contains(QStringLiteral("PPM | ppm")));
    EXPECT_FALSE(second->report().text().contains(QStringLiteral("KG | Kilogram")));
    first->close();
    second->close();
    EXPECT_TRUE(prompter.empty());
}

// A demo database takes a template from "Report_Demo" beside the report folder when that folder
// holds it, else from the report folder (with the partial files of the folder it came from); the
// site's database "pelmora" never looks at the demo folder.
TEST_F(ReportOpeningTest, ADemoDatabaseTakesATemplateFromTheDemoFolderWhenItHoldsItElseFromTheReportFolder)
{
    struct Case {
        const char* databaseName;
        bool demoFolderHoldsIt;
        const char* heading;
    };
    const Case cases[] = {
        {"pelmora_demo", true, "DEMO UNIT LISTING"},
        {"pelmora_demo", false, "UNIT LISTING"},
        {"pelmora", true, "UNIT LISTING"},
    };
    const QString reportFolder = state.ReportFolder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.databaseName) + (c.demoFolderHoldsIt ? " with" : " without") + " the demo template");
        QTemporaryDir site;
        ASSERT_TRUE(QDir(reportFolder).exists());
        ASSERT_TRUE(QFile::link(QDir(reportFolder).absolutePath(), site.filePath(QStringLiteral("reports"))));
        ASSERT_TRUE(QDir(site.path()).mkpath(QStringLiteral("Report_Demo/Master")));
        if (c.demoFolderHoldsIt) {
            QFile original(QDir(reportFolder).filePath(QStringLiteral("Master/unit.html")));
            ASSERT_TRUE(original.open(QIODevice::ReadOnly));
            QFile demo(site.filePath(QStringLiteral("Report_Demo/Master/unit.html")));
            ASSERT_TRUE(demo.open(QIODevice::WriteOnly));
            demo.write(original.readAll().replace("\"UNIT LISTING\"", "\"DEMO UNIT LISTING\""));
        }
        state.ReportFolder = site.filePath(QStringLiteral("reports/"));
        state.DatabaseName = QString::fromLatin1(c.databaseName);

        frmReportViewer* viewer = ShowReport(state, BatchDocument{QStringLiteral("Master\\unit.rpt"), {}, {}}, ReportDestination::Viewer);
        ASSERT_TRUE(viewer) << prompter.lastText().toStdString();
        const QString text = viewer->report().text();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.heading)));
        EXPECT_EQ(text.contains(QStringLiteral("DEMO UNIT LISTING")), QString::fromLatin1(c.heading).startsWith(QStringLiteral("DEMO")));
        viewer->close();
        // A certificate that only the report folder holds opens with the report folder's partials.
        EXPECT_NE(OpenReport(state, QStringLiteral("CertificateVI_1.rpt")), nullptr) << prompter.lastText().toStdString();
        EXPECT_TRUE(prompter.empty());
    }
    state.ReportFolder = reportFolder;
}

TEST_F(ReportOpeningTest, ExportAsksInTheFolderLastUsedInADialogThatShowsItsColumns)
{
    QSettings().remove(QStringLiteral("frmReportViewer/exportFolder"));
    frmReportViewer* viewer = ShowReport(state, BatchDocument{QStringLiteral("Master\\unit.rpt"), {}, {}}, ReportDestination::Viewer);
    ASSERT_TRUE(viewer);
    QTemporaryDir target;
    QString askedIn;
    QSize dialogSize;
    bool columnsShown = false;
    auto exportAs = [&](const QString& file) {
        QTimer::singleShot(0, viewer, [&, file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            askedIn = dialog->directory().absolutePath();
            dialogSize = dialog->size();
            const auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            columnsShown = list && list->isVisible() && list->header()->length() <= list->viewport()->width();
            for (int column = 0; list && column < list->header()->count(); ++column)
                columnsShown = columnsShown && list->header()->sectionSize(column) >= list->header()->sectionSizeHint(column);
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog takes the chosen file as it accepts
        });
        viewer->findChild<QAction*>(QStringLiteral("actExport"))->trigger();
    };

    exportAs(target.filePath(QStringLiteral("units")));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(askedIn, QFileInfo(documents).isDir() ? QDir(documents).absolutePath() : QDir::homePath());
    EXPECT_TRUE(columnsShown);
    EXPECT_EQ(dialogSize, QSize(900, 540).boundedTo(viewer->screen()->availableSize())); // far wider than Qt's default
    EXPECT_TRUE(QFileInfo::exists(target.filePath(QStringLiteral("units.pdf"))));

    exportAs(target.filePath(QStringLiteral("again.pdf")));
    EXPECT_EQ(askedIn, QDir(target.path()).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(target.filePath(QStringLiteral("again.pdf"))));
    viewer->close();
    EXPECT_TRUE(prompter.empty());
}

} // namespace pelmora::test
