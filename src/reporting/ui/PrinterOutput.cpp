#include "reporting/ui/PrinterOutput.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace pelmora::reporting::ui {

QString PrinterOutput::defaultPrinterProblem()
{
    return QPrinterInfo::defaultPrinter().isNull() ? QStringLiteral("No default printer is set up on this computer.") : QString();
}

QString PrinterOutput::printToDefault(const QList<const RenderedReport*>& reports, const PagedOutput::PageDone& pageDone)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return defaultPrinterProblem();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setCopyCount(1);
    return print(printer, reports, pageDone);
}

QString PrinterOutput::print(QPrinter& printer, const QList<const RenderedReport*>& reports, const PagedOutput::PageDone& pageDone)
{
    printer.setFullPage(true);
    if (!reports.isEmpty())
        printer.setDocName(reports.first()->name());
    if (!PagedOutput::paint(printer, reports, pageDone))
        return printer.printerState() == QPrinter::Aborted ? QStringLiteral("Printing was stopped.")
                                                           : QStringLiteral("The printer %1 did not accept the document.").arg(printer.printerName());
    return {};
}

BatchPrinter PrinterOutput::defaultPrinter()
{
    return {.problem = &defaultPrinterProblem,
            .print = [](const QList<const RenderedReport*>& reports) { return printToDefault(reports); }};
}

} // namespace pelmora::reporting::ui
