#include "shell/ReportOpening.h"

#include "common/AppState.h"
#include "common/DemoDatabase.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportBatch.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "reporting/ui/PrinterOutput.h"
#include "reporting/ui/frmReportViewer.h"
#include "shell/OpenedWindows.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RunAction.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>

namespace pelmora::shell {

using namespace pelmora::reporting;
using namespace pelmora::reporting::ui;

namespace {

// Lays a report out on this thread, with the busy cursor; a layout that takes longer than a second
// shows its progress and a Cancel, which stops it (ReportCanceled).
RenderedReport renderShowingProgress(ReportDocument& report, const QString& caption)
{
    const widgets::BusyCursor busy;
    QProgressDialog progress(QStringLiteral("Preparing %1...").arg(caption.isEmpty() ? report.name() : caption), QStringLiteral("Cancel"), 0, 0);
    progress.setObjectName(QStringLiteral("dlgReportProgress"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(1000);
    progress.setAutoReset(false);
    progress.setValue(0);
    QElapsedTimer sinceTold;
    sinceTold.start();
    return report.render([&](qint64 done, qint64 total) {
        // Events are handled (and Cancel heard) a few times a second, not for every record.
        if (sinceTold.elapsed() >= 50) {
            progress.setMaximum(int(qMin<qint64>(total, INT_MAX)));
            progress.setValue(int(qMin<qint64>(done, INT_MAX)));
            sinceTold.restart();
        }
        return !progress.wasCanceled();
    });
}

} // namespace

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
        rendered = renderShowingProgress(report, caption);
    } catch (const ReportCanceled&) {
        return nullptr;
    } catch (const ReportError& e) {
        widgets::ShowWarning(e.text());
        return nullptr;
    }
    // The step runs inside the viewer's handlers: its errors are shown there and stop the output.
    const QString errorTitle = caption.isEmpty() ? QStringLiteral("Report") : caption;
    const BeforeOutput step = [beforeOutput, errorTitle] {
        bool ready = false;
        widgets::RunAction(errorTitle, [&] { ready = !beforeOutput || beforeOutput(); });
        return ready;
    };

    if (destination == ReportDestination::DefaultPrinter) {
        if (!step())
            return nullptr;
        const QString problem = PrinterOutput::printToDefault({&rendered});
        if (!problem.isEmpty())
            widgets::ShowWarning(problem);
        return nullptr;
    }

    auto* viewer = new frmReportViewer(std::move(rendered), !state.PrintWithESignature);
    if (!caption.isEmpty())
        viewer->setWindowTitle(caption);
    if (beforeOutput)
        viewer->setBeforeFirstOutput(step);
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
