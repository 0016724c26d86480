#pragma once

#include "reporting/PagedOutput.h"

#include <QString>
#include <functional>

namespace pelmora::reporting {

// Writes reports to one PDF file; the fonts used (Thai ones included) are embedded. The file is
// written as an OutputFile: a failed or stopped export leaves no half document, a file of the
// same name stays as it was, and a device or named pipe is written into, never replaced.
class PdfExport {
public:
    // Asked when every page is written, before the file is put in place; returning false drops
    // the file (a file of the same name stays as it was).
    using BeforePlacing = std::function<bool()>;

    // Returns false when the file cannot be written or the output was stopped.
    static bool write(const QString& path, const QList<const RenderedReport*>& reports,
                      const PagedOutput::PageDone& pageDone = {}, const BeforePlacing& beforePlacing = {});
    static bool write(const QString& path, const RenderedReport& report) { return write(path, {&report}); }
};

} // namespace pelmora::reporting
