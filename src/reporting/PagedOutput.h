#pragma once

#include "reporting/RenderedReport.h"

#include <QList>
#include <functional>

class QPagedPaintDevice;

namespace pelmora::reporting {

// Paints reports page after page onto a printer or a PDF writer, each report with its own page
// size and orientation. The device prints the whole page (no margins of its own).
class PagedOutput {
public:
    // Called after every page; returning false stops the output.
    using PageDone = std::function<bool()>;
    // Asked when every page is painted, before the device is closed (a printer then takes the
    // job); returning false stops the output.
    using BeforeClosing = std::function<bool()>;

    // Returns false when the device could not be painted on or the output was stopped.
    static bool paint(QPagedPaintDevice& device, const QList<const RenderedReport*>& reports,
                      const PageDone& pageDone = {}, const BeforeClosing& beforeClosing = {});
};

} // namespace pelmora::reporting
