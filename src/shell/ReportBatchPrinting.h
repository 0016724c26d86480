#pragma once

#include "reporting/ReportBatch.h"

class QWidget;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {

// Prints a batch of documents as one PDF file (BatchTarget::Pdf to pdfPath) or as one job on the
// default printer. The documents are laid out on a worker thread while a progress dialog with
// Cancel shows; the window stays responsive. Afterwards a failure of the whole batch is shown, or
// the documents that were not printed are listed with their reasons. A cancelled batch writes and
// shows nothing. What the caller left out before the batch (leftOut: a sample that may not be
// printed, with why) is listed with what the batch skipped and counted among its documents.
// Returns what was printed and skipped, for the caller's own records.
reporting::BatchResult PrintReportBatch(const common::AppState& state, const QList<reporting::BatchDocument>& documents,
                                        reporting::BatchTarget target, const QString& pdfPath = {},
                                        QWidget* parent = nullptr,
                                        const QList<reporting::SkippedDocument>& leftOut = {});

} // namespace pelmora::shell
