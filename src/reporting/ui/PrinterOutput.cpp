/*
 * Paints a list of reports into one print job and turns the outcome into a text, empty on success.
 * printToDefault sets up the default printer and goes on to print, which also takes a printer
 * chosen elsewhere; defaultPrinter offers the same route to batches. print wraps both callbacks so
 * that, when painting fails, it can tell a stop asked for by the caller from a printer that
 * refused the job.
 */
#include "reporting/ui/PrinterOutput.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

namespace pelmora::reporting::ui {

QString PrinterOutput::defaultPrinterProblem()
{
    return QPrinterInfo::defaultPrinter().isNull() ? QStringLiteral("No default printer is set up on this computer.")
                                                   : QString();
}

QString PrinterOutput::printToDefault(const QList<const RenderedReport*>& reports,
                                      const PagedOutput::PageDone& pageDone,
                                      const PagedOutput::BeforeClosing& beforeSending)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return defaultPrinterProblem();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setCopyCount(1);
    return print(printer, reports, pageDone, beforeSending);
}

QString PrinterOutput::print(QPrinter& printer, const QList<const RenderedReport*>& reports,
                             const PagedOutput::PageDone& pageDone, const PagedOutput::BeforeClosing& beforeSending)
{
    // Coordinates then count from the corner of the paper, not from the printable area.
    printer.setFullPage(true);
    if (!reports.isEmpty())
        printer.setDocName(reports.first()->name());
    bool stopped = false;
    // Notes whether a stop came from the caller rather than from the printer.
    const auto noting = [&stopped](const std::function<bool()>& ask) -> std::function<bool()> {
        // An unset callback stays unset; wrapped, it would throw std::bad_function_call when
        // asked.
        if (!ask)
            return {};
        return [&stopped, ask] {
            stopped = !ask();
            return !stopped;
        };
    };
    if (PagedOutput::paint(printer, reports, noting(pageDone), noting(beforeSending)))
        return {};
    if (stopped || printer.printerState() == QPrinter::Aborted) {
        if (!printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        return QStringLiteral("Printing was stopped.");
    }
    return QStringLiteral("The printer %1 did not accept the document.").arg(printer.printerName());
}

BatchPrinter PrinterOutput::defaultPrinter()
{
    // The lambda supplies the default arguments, which a pointer to printToDefault would not
    // carry.
    return {.problem = &defaultPrinterProblem,
            .print = [](const QList<const RenderedReport*>& reports) { return printToDefault(reports); }};
}

} // namespace pelmora::reporting::ui
