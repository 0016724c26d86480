/*
 * Takes a report through its layout under one ReportProgress and hands the pages to the default
 * printer or to a viewer. The three ShowReport overloads enter the same chain at different points:
 * one has the request made first, one starts from a request, one from an opened document, and they
 * meet in the local showReport. The progress is created at the start of the call and passed down
 * by reference, so its clock counts the earlier steps too. It is closed before a message or a
 * viewer appears. A nullptr does not mean failure: a finished print and a closed modal viewer
 * return it as well.
 */
#include "shell/ReportOpening.h"

#include "common/AppState.h"
#include "common/DemoDatabase.h"
#include "db/CancellableStatements.h"
#include "db/Database.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportBatch.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "reporting/ReportLayout.h"
#include "reporting/ui/OutputProgress.h"
#include "reporting/ui/PrinterOutput.h"
#include "reporting/ui/frmReportViewer.h"
#include "shell/OpenedWindows.h"
#include "shell/ReportProgress.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RunAction.h"

#include <QEventLoop>
#include <QPointer>
#include <optional>

namespace pelmora::shell {

using namespace pelmora::reporting;
using namespace pelmora::reporting::ui;

namespace {

QString errorTitleOf(const QString& caption)
{
    return caption.isEmpty() ? QStringLiteral("Report") : caption;
}

// Starts the layout of the report and waits under progress for its first page (whole: its last).
// Nothing when it was cancelled or failed (the failure is shown).
std::unique_ptr<ReportLayout> startLayout(const common::AppState& state, const ReportDocument& report,
                                          ReportProgress& progress, bool whole)
{
    auto layout = std::make_unique<ReportLayout>(report, state.db().settings());
    progress.waitFor(*layout, whole);
    // Closed before the state is looked at, because the Failed branch shows a message that must
    // not appear under the hourglass or behind the dialog.
    progress.close();
    switch (layout->state()) {
    case ReportLayout::State::Failed:
        widgets::ShowWarning(layout->problem());
        return nullptr;
    case ReportLayout::State::Canceled:
        return nullptr;
    // Running gets here only when whole is false: the first page is there and the worker goes on.
    // With whole set, waitFor returns only once the layout has stopped running.
    case ReportLayout::State::Running:
    case ReportLayout::State::Finished:
        break;
    }
    return layout;
}

// Prints the whole report on the default printer; the step runs when every page is painted, before
// the job goes to the printer. The user waits for the print as for the layout: the hourglass stays
// while the pages are painted, and goes before the step (which may say why the print is refused)
// and before a problem of the print is shown.
void printOnDefault(const RenderedReport& rendered, const BeforeOutput& step)
{
    widgets::BusyCursor painting;
    OutputProgress output(QStringLiteral("Printing..."), QStringLiteral("dlgPrintProgress"), rendered.pageCount(),
                          nullptr);
    bool refused = false;
    // The step is called from inside printToDefault; refused carries its answer out, so that the
    // code below can tell a refusal from a real print problem.
    const QString problem = PrinterOutput::printToDefault({&rendered}, output.pageDone(), [&] {
        painting.end();
        refused = !step();
        return !refused;
    });
    // Needed for a print that ended before the step was reached; after the step this is a second
    // call.
    painting.end();
    // A refusal was already explained by the step and a cancel was the user's own choice, so
    // neither gets another message.
    if (!problem.isEmpty() && !refused && !output.canceled())
        widgets::ShowWarning(problem);
}

frmReportViewer* showReport(const common::AppState& state, ReportDocument& report, ReportDestination destination,
                            const QString& caption, const BeforeOutput& beforeOutput, ReportProgress& progress)
{
    const bool toPrinter = destination == ReportDestination::DefaultPrinter;
    std::unique_ptr<ReportLayout> layout = startLayout(state, report, progress, toPrinter);
    if (!layout)
        return nullptr;
    // The step runs inside the viewer's handlers: its errors are shown there and stop the output.
    const QString errorTitle = errorTitleOf(caption);
    // Captures copies, since a modeless viewer calls the step after this function has returned.
    // When beforeOutput throws, ready keeps its false and the output stops; without a beforeOutput
    // the step answers true.
    const BeforeOutput step = [beforeOutput, errorTitle] {
        bool ready = false;
        widgets::RunAction(errorTitle, [&] { ready = !beforeOutput || beforeOutput(); });
        return ready;
    };

    if (toPrinter) {
        printOnDefault(layout->report(), step);
        return nullptr;
    }

    // The viewer shows the first pages while the rest are laid out.
    auto* viewer = new frmReportViewer(layout.release(), !state.PrintWithESignature);
    if (!caption.isEmpty())
        viewer->setWindowTitle(caption);
    // Set only when the caller gave a step, although the wrapped step would answer true by itself.
    if (beforeOutput)
        viewer->setBeforeFirstOutput(step);
    QObject::connect(viewer, &frmReportViewer::outputFailed, viewer,
                     [](const QString& message) { widgets::ShowWarning(message); });
    QObject::connect(viewer, &frmReportViewer::layoutFailed, viewer,
                     [](const QString& message) { widgets::ShowWarning(message); });
    // The modal branch blocks in a local event loop until the viewer is destroyed, not merely
    // hidden, so it relies on the viewer deleting itself on close. The caller gets nullptr because
    // the viewer no longer exists by then.
    if (destination == ReportDestination::ModalViewer) {
        viewer->setWindowModality(Qt::ApplicationModal);
        QPointer<frmReportViewer> guard(viewer);
        QEventLoop loop;
        QObject::connect(viewer, &QObject::destroyed, &loop, &QEventLoop::quit);
        viewer->show();
        // If the viewer is already gone after show(), its destroyed signal came before the loop
        // ran, and a quit sent then has no effect: exec() would wait forever.
        if (guard)
            loop.exec();
        return nullptr;
    }
    // Puts the modeless viewer among the opened windows, the list that
    // WindowRegistry::closeAllWindows goes through.
    OpenedWindows::add(viewer);
    viewer->show();
    return viewer;
}

frmReportViewer* showRequest(const common::AppState& state, const BatchDocument& request, ReportDestination destination,
                             const QString& caption, const BeforeOutput& beforeOutput, ReportProgress& progress)
{
    // Declared outside the try so that only the opening is guarded by this handler; showReport
    // runs after it and deals with layout failures through the layout's state.
    std::unique_ptr<ReportDocument> report;
    try {
        report = request.open(ReportApplication(state.db(), ReportFoldersOf(state)));
    } catch (const ReportError& e) {
        progress.close();
        widgets::ShowWarning(e.text());
        return nullptr;
    }
    return showReport(state, *report, destination, caption, beforeOutput, progress);
}

} // namespace

QStringList ReportFoldersOf(const common::AppState& state)
{
    return common::ReportFoldersFor(state.ReportFolder, state.DatabaseName);
}

std::unique_ptr<ReportDocument> OpenReport(const common::AppState& state, const QString& fileName)
{
    // Only ReportError is turned into a message here; an exception of another type passes on to
    // the caller.
    try {
        const ReportApplication application(state.db(), ReportFoldersOf(state));
        return application.open(fileName);
    } catch (const ReportError& e) {
        widgets::ShowWarning(e.text());
        return nullptr;
    }
}

frmReportViewer* ShowReport(const common::AppState& state, ReportDocument& report, ReportDestination destination,
                            const QString& caption, const BeforeOutput& beforeOutput)
{
    ReportProgress progress(caption.isEmpty() ? report.name() : caption);
    return showReport(state, report, destination, caption, beforeOutput, progress);
}

frmReportViewer* ShowReport(const common::AppState& state, const BatchDocument& request, ReportDestination destination,
                            const QString& caption, const BeforeOutput& beforeOutput)
{
    // Created before the template is opened, so the opening counts towards the delay of the
    // dialog: if it takes 300 ms, the dialog comes about 100 ms into the layout.
    ReportProgress progress(caption.isEmpty() ? request.reportName : caption);
    return showRequest(state, request, destination, caption, beforeOutput, progress);
}

frmReportViewer* ShowReport(const common::AppState& state, const MakeRequest& makeRequest,
                            ReportDestination destination, const QString& caption, const BeforeOutput& beforeOutput)
{
    // The report's name is not known until makeRequest has run, so without a caption the dialog
    // reads "Preparing the report...".
    ReportProgress progress(caption.isEmpty() ? QStringLiteral("the report") : caption);
    std::optional<BatchDocument> request;
    // The cancellable scope covers makeRequest alone and ends with this lambda, before the
    // template is opened. The inner catch closes the progress and rethrows, so that RunAction
    // shows the error without the dialog in front of it.
    widgets::RunAction(errorTitleOf(caption), [&] {
        const db::CancellableStatements cancellable(progress);
        try {
            request = makeRequest();
        } catch (...) {
            progress.close(); // before the error is shown
            throw;
        }
    });
    // Still empty when makeRequest threw, which includes a cancelled statement; RunAction has
    // dealt with the exception by then.
    if (!request)
        return nullptr;
    return showRequest(state, *request, destination, caption, beforeOutput, progress);
}

} // namespace pelmora::shell
