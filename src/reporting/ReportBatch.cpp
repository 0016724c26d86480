/*
 * Renders a list of report documents on a connection of its own, then outputs the successful ones
 * together. Each document passes through open, render and the record check; an error there turns
 * into a skipped entry and the loop goes on. Only after the loop does anything reach the PDF
 * writer or the printer. Starting on a worker thread wraps the same run, with a shared flag for
 * stopping and a promise for progress.
 */
#include "reporting/ReportBatch.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "reporting/PdfExport.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportError.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <deque>

namespace pelmora::reporting {

namespace {

BatchResult canceledResult()
{
    // Starts from a fresh result, so documents already rendered are not listed as printed.
    BatchResult result;
    result.canceled = true;
    return result;
}

RenderedReport renderDocument(const ReportApplication& application, const BatchDocument& request)
{
    RenderedReport rendered = request.open(application)->render();
    // The record count is known only after rendering; the error thrown here makes the batch skip
    // the document.
    if (request.requireRecords && rendered.recordCount() == 0)
        throw ReportError(request.reportName, QStringLiteral("no records match the selection"));
    return rendered;
}

} // namespace

std::unique_ptr<ReportDocument> BatchDocument::open(const ReportApplication& application) const
{
    auto document = application.open(reportName);
    document->setSelection(selection);
    for (const auto& [name, value] : formulas)
        document->setFormula(name, value);
    if (lateFormulas.read)
        document->setLateFormulas(lateFormulas);
    return document;
}

QString BatchDocument::description() const
{
    const QString formula = selection.formulaText();
    return formula.isEmpty() ? reportName : QStringLiteral("%1 (%2)").arg(reportName, formula);
}

BatchResult ReportBatch::run(const QList<BatchDocument>& documents, BatchTarget target, const QString& pdfPath,
                             const Control& control) const
{
    BatchResult result;
    // Asked first, so a missing printer ends the batch before any connection or layout work.
    if (target == BatchTarget::DefaultPrinter) {
        result.failure = m_printer.problem();
        if (!result.failure.isEmpty())
            return result;
    }
    // Declared before the application, which keeps a reference to it, and before the rendered
    // reports, so it is destroyed after them.
    db::Database connection(m_settings);
    try {
        connection.open();
    } catch (const db::DbError& e) {
        result.failure = QStringLiteral("The database cannot be reached: %1").arg(e.driverText());
        return result;
    }

    const ReportApplication application(connection, m_folders);
    // The extra step stands for the output: 3 documents give a total of 4, and 4 is reported only
    // at the end.
    const int total = int(documents.size()) + 1;
    std::deque<RenderedReport> rendered; // stable addresses for the output list
    QList<const RenderedReport*> output;
    for (int i = 0; i < documents.size(); ++i) {
        if (control.canceled())
            return canceledResult();
        const BatchDocument& request = documents[i];
        try {
            // Comes before the bookkeeping: if it throws, the output list, the printed names and
            // the page count stay as they were.
            rendered.push_back(renderDocument(application, request));
            output << &rendered.back();
            result.printed << request.description();
            result.pages += rendered.back().pageCount();
        } catch (const ReportError& e) {
            result.skipped.append({request.description(), e.problem()});
        } catch (const db::DbError& e) {
            result.skipped.append({request.description(), e.driverText()});
        }
        control.progress(i + 1, total, request.description());
    }
    // Catches a stop that arrived while the last document was being rendered.
    if (control.canceled())
        return canceledResult();

    if (!output.isEmpty()) {
        if (target == BatchTarget::Pdf) {
            // The callback returns true to go on. A false result can mean a stop or a failed
            // write, so the flag is asked again to tell them apart.
            if (!PdfExport::write(pdfPath, output, [&] { return !control.canceled(); })) {
                if (control.canceled())
                    return canceledResult();
                result.failure = QStringLiteral("The file %1 cannot be written.").arg(pdfPath);
            }
        } else {
            // Once the job goes to the printer it goes whole: a print system cannot take half back.
            result.failure = m_printer.print(output);
        }
    }
    // The names were added while rendering; after a failed output none of them counts as printed.
    if (!result.failure.isEmpty())
        result.printed.clear();
    control.progress(total, total, {});
    return result;
}

QFuture<BatchResult> ReportBatch::start(const QList<BatchDocument>& documents, BatchTarget target,
                                        const QString& pdfPath, StopFlag stop) const
{
    // The batch and its arguments are copied into the task, so the caller's objects may go away
    // while it runs.
    return QtConcurrent::run([batch = *this, documents, target, pdfPath, stop](QPromise<BatchResult>& promise) {
        promise.setProgressRange(0, int(documents.size()) + 1);
        const Control control{
            [&stop] { return stop->load(); },
            [&promise](int done, int, const QString& document) { promise.setProgressValueAndText(done, document); },
        };
        // A stopped batch delivers its result too. That works because stopping goes through the
        // flag: a future that was itself cancelled takes no more results.
        promise.addResult(batch.run(documents, target, pdfPath, control));
    });
}

} // namespace pelmora::reporting
