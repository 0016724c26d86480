/*
 * Starts a batch as a future and blocks the caller in a local event loop until it finishes, while
 * a modal dialog stays responsive. Progress and text flow from the watcher to the dialog; a cancel
 * flows back through the shared stop flag. At the end, at most one warning is shown.
 */
#include "shell/ReportBatchPrinting.h"

#include "common/AppState.h"
#include "db/Database.h"
#include "reporting/ui/PrinterOutput.h"
#include "shell/ReportOpening.h"
#include "widgets/MessageBoxes.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>

namespace pelmora::shell {

using namespace pelmora::reporting;
using namespace pelmora::reporting::ui;

namespace {

QString skippedList(const BatchResult& result, qsizetype documents)
{
    QStringList lines = {QStringLiteral("Printed %1 of %2 documents.").arg(result.printed.size()).arg(documents)};
    if (!result.skipped.isEmpty())
        lines << QStringLiteral("Not printed:");
    for (const SkippedDocument& s : result.skipped)
        lines << QStringLiteral("%1: %2").arg(s.document, s.reason);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

BatchResult PrintReportBatch(const common::AppState& state, const QList<BatchDocument>& documents, BatchTarget target,
                             const QString& pdfPath, QWidget* parent, const QList<SkippedDocument>& leftOut)
{
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("dlgReportBatch"));
    progress.setWindowModality(Qt::ApplicationModal);
    // Four documents give 0 to 5. The extra step also keeps an empty batch from the range 0 to 0,
    // which Qt shows as a busy indicator.
    progress.setRange(0, int(documents.size()) + 1);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);

    const auto stop = std::make_shared<std::atomic<bool>>(false);
    QFutureWatcher<BatchResult> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, &progress, &QProgressDialog::setValue);
    QObject::connect(&watcher, &QFutureWatcherBase::progressTextChanged, &progress, &QProgressDialog::setLabelText);
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [stop] { *stop = true; });
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    // Set after the connections, so that no early signal of the future is missed.
    watcher.setFuture(ReportBatch(state.db().settings(), ReportFoldersOf(state), PrinterOutput::defaultPrinter())
                          .start(documents, target, pdfPath, stop));
    progress.show();
    // A quit sent before exec() has no effect, so a batch that is already finished must skip the
    // loop.
    if (!watcher.isFinished())
        loop.exec();
    // Closing emits canceled and sets stop, which is harmless once the batch has ended;
    // cancellation is therefore read from the result.
    progress.close();

    BatchResult result = watcher.result();
    if (result.canceled)
        return result;
    // Joined only after the cancel check. With 4 documents all printed and 1 left out, the warning
    // says "Printed 4 of 5 documents."
    result.skipped.append(leftOut);
    if (!result.failure.isEmpty())
        widgets::ShowWarning(result.failure);
    else if (!result.skipped.isEmpty() || result.printed.isEmpty())
        widgets::ShowWarning(skippedList(result, documents.size() + leftOut.size()));
    return result;
}

} // namespace pelmora::shell
