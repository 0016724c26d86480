#include "shell/ReportOpening.h"

#include "common/AppState.h"
#include "common/DemoDatabase.h"
#include "shell/OpenedWindows.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBoxes.h"
#include "reporting/PrinterOutput.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportBatch.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "reporting/frmReportViewer.h"

#include <QEventLoop>
#include <QPointer>

namespace pelmora::shell {

using namespace pelmora::reporting;

QStringList ReportFoldersOf(const common::AppState& state)
{
    return common::ReportFoldersFor(state.ReportFolder, state.DatabaseName);
}

std::unique_ptr<ReportDocument> OpenReport(const common::AppState& state, const QString& fileName)
{
    try {
        const ReportApplication application(state.db(), ReportFoldersOf(state));
        return application.open(fileName);
    } catch (const ReportError& e) {
        widgets::ShowWarning(e.text());
        return nullptr;
    }
}

frmReportViewer* ShowReport(const common::AppState& state, ReportDocument& report, ReportDestination destination, const QString& caption,
                            const BeforeOutput& beforeOutput)
{
    RenderedReport rendered;
    try {
        const widgets::BusyCursor busy;
        rendered = report.render();
    } catch (const ReportError& e) {
        widgets::ShowWarning(e.text());
        return nullptr;
    }
    if (beforeOutput && !beforeOutput())
        return nullptr;

    if (destination == ReportDestination::DefaultPrinter) {
        const QString problem = PrinterOutput::printToDefault({&rendered});
        if (!problem.isEmpty())
            widgets::ShowWarning(problem);
        return nullptr;
    }

    auto* viewer = new frmReportViewer(std::move(rendered), !state.PrintWithESignature);
    if (!caption.isEmpty())
        viewer->setWindowTitle(caption);
    QObject::connect(viewer, &frmReportViewer::outputFailed, viewer, [](const QString& message) { widgets::ShowWarning(message); });
    if (destination == ReportDestination::ModalViewer) {
        viewer->setWindowModality(Qt::ApplicationModal);
        QPointer<frmReportViewer> guard(viewer);
        QEventLoop loop;
        QObject::connect(viewer, &QObject::destroyed, &loop, &QEventLoop::quit);
        viewer->show();
        if (guard)
            loop.exec();
        return nullptr;
    }
    OpenedWindows::add(viewer);
    viewer->show();
    return viewer;
}

frmReportViewer* ShowReport(const common::AppState& state, const BatchDocument& request, ReportDestination destination,
                            const QString& caption, const BeforeOutput& beforeOutput)
{
    std::unique_ptr<ReportDocument> report;
    try {
        report = request.open(ReportApplication(state.db(), ReportFoldersOf(state)));
    } catch (const ReportError& e) {
        widgets::ShowWarning(e.text());
        return nullptr;
    }
    return ShowReport(state, *report, destination, caption, beforeOutput);
}

} // namespace pelmora::shell
