#pragma once

#include "db/ConnectionSettings.h"
#include "reporting/Condition.h"
#include "reporting/FormulaFields.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace pelmora::reporting {

class ReportApplication;
class ReportDocument;

// One document of a batch: a report with its selection and formula fields.
struct BatchDocument {
    QString reportName;
    Condition selection;
    QList<std::pair<QString, QVariant>> formulas;
    bool requireRecords = true;     // a document without records is skipped, not printed empty
    LateFormulas lateFormulas = {}; // read by the layout (counts over the selection)

    // How the document is named in the batch's lists: the report and its selection formula.
    QString description() const;
    // Opens the report from the application's folder with this selection and these formula
    // fields. Throws ReportError.
    std::unique_ptr<ReportDocument> open(const ReportApplication& application) const;
};

struct SkippedDocument {
    QString document; // BatchDocument::description()
    QString reason;
};

// What a batch did. Nothing was written when failure is set or the batch was cancelled.
struct BatchResult {
    QStringList printed; // in the order of the batch
    QList<SkippedDocument> skipped;
    int pages = 0;
    QString failure; // the whole batch could not be output (no printer, file not writable, ...)
    bool canceled = false;

    bool written() const { return failure.isEmpty() && !canceled && !printed.isEmpty(); }
};

enum class BatchTarget { Pdf, DefaultPrinter };

class RenderedReport;

// The default printer of a batch (BatchTarget::DefaultPrinter), given by the print library:
// problem says why nothing can be printed (empty when the printer is there), print sends the
// reports as one job and says why nothing was printed (empty on success).
struct BatchPrinter {
    std::function<QString()> problem;
    std::function<QString(const QList<const RenderedReport*>& reports)> print;
};

// Prints many documents as one PDF file or one job on the default printer.
//
// Every document is opened, given its selection and formula fields and laid out first; one that
// fails (missing template, unknown field, no records) is skipped with its reason and never
// reaches the output. The documents laid out are then written in one go: the PDF through a file
// that is put in place only when complete, the print job only when every document is ready. So
// a cancel keeps nothing: no PDF (and a file of the same name stays as it was), no job.
//
// Threads: a batch runs off the user-interface thread. A database connection may be used only by
// the thread that opened it, and laying out a report queries as it goes (pictures, linked
// subreports), so the batch opens a connection of its own from the session's connection
// settings, on the thread that runs it, and closes it at the end. No credentials other than the
// session's are used. It reads what is committed: callers commit before printing, as every save
// does. The session's connection stays free for the windows meanwhile.
class ReportBatch {
public:
    // Reported after every document (done, total) and once more when the output is written; the
    // total is the number of documents plus one. canceled is asked before every document and
    // every page written.
    struct Control {
        std::function<bool()> canceled;
        std::function<void(int done, int total, const QString& document)> progress;
    };

    // reportFolders: where templates are looked for, in order (ReportApplication); printer: where
    // BatchTarget::DefaultPrinter goes.
    ReportBatch(db::ConnectionSettings settings, QStringList reportFolders, BatchPrinter printer)
        : m_settings(std::move(settings)), m_folders(std::move(reportFolders)), m_printer(std::move(printer))
    {
    }

    // Runs the batch on the calling thread; pdfPath is used for BatchTarget::Pdf.
    BatchResult run(const QList<BatchDocument>& documents, BatchTarget target, const QString& pdfPath,
                    const Control& control) const;

    // Set by the caller to stop a running batch; the worker reads it.
    using StopFlag = std::shared_ptr<std::atomic<bool>>;

    // Runs the batch on a worker thread. The future reports progress (range 0 to documents + 1,
    // with the document's description as text) and always ends with the result, which says
    // whether the batch stopped on the flag before anything was written.
    QFuture<BatchResult> start(const QList<BatchDocument>& documents, BatchTarget target, const QString& pdfPath,
                               StopFlag stop) const;

private:
    db::ConnectionSettings m_settings;
    QStringList m_folders;
    BatchPrinter m_printer;
};

} // namespace pelmora::reporting
