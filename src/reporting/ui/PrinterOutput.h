#pragma once

#include "reporting/PagedOutput.h"
#include "reporting/ReportBatch.h"

#include <QString>

class QPrinter;

namespace pelmora::reporting::ui {

// Sends reports to a printer as one print job.
class PrinterOutput {
public:
    // Why nothing can be printed on the default printer (none is set up); empty when it is there.
    static QString defaultPrinterProblem();
    // The default printer, one copy, no dialog. Returns an empty text on success, otherwise why
    // nothing was printed.
    static QString printToDefault(const QList<const RenderedReport*>& reports, const PagedOutput::PageDone& pageDone = {});
    // A printer the user chose (the viewer's print dialog).
    static QString print(QPrinter& printer, const QList<const RenderedReport*>& reports, const PagedOutput::PageDone& pageDone = {});
    // The default printer as a batch prints on it.
    static BatchPrinter defaultPrinter();
};

} // namespace pelmora::reporting::ui
