#pragma once

#include "reporting/PagedOutput.h"

#include <QString>

namespace pelmora::reporting {

// Writes reports to one PDF file; the fonts used (Thai ones included) are embedded. The file is
// written as an OutputFile: a failed or stopped export leaves no half document, a file of the
// same name stays as it was, and a device or named pipe is written into, never replaced.
class PdfExport {
public:
    // Returns false when the file cannot be written or the output was stopped.
    static bool write(const QString& path, const QList<const RenderedReport*>& reports,
                      const PagedOutput::PageDone& pageDone = {});
    static bool write(const QString& path, const RenderedReport& report) { return write(path, {&report}); }
};

} // namespace pelmora::reporting
