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
    // nothing was printed. beforeSending is asked when every page is painted, before the job goes
    // to the printer. A stop (pageDone or beforeSending returning false) leaves no file when the
    // printer prints to one; Qt's print engines cannot abort a job, so a printer is handed the
    // pages painted before the stop.
    static QString printToDefault(const QList<const RenderedReport*>& reports,
                                  const PagedOutput::PageDone& pageDone = {},
                                  const PagedOutput::BeforeClosing& beforeSending = {});
    // A printer the user chose (the viewer's print dialog).
    static QString print(QPrinter& printer, const QList<const RenderedReport*>& reports,
                         const PagedOutput::PageDone& pageDone = {},
                         const PagedOutput::BeforeClosing& beforeSending = {});
    // The default printer as a batch prints on it.
    static BatchPrinter defaultPrinter();
};

} // namespace pelmora::reporting::ui
