#pragma once

#include "reporting/BandRenderer.h"
#include "reporting/ReportTextDocument.h"

#include <QList>
#include <functional>
#include <memory>
#include <utility>

namespace pelmora::reporting {

// One laid-out band in the order of the report body.
struct LayoutBlock {
    std::shared_ptr<ReportTextDocument> doc;
    bool inTable = false;          // a row, or a group band between rows: the table header repeats over it
    bool pageBreakBefore = false;
    bool keepWithNext = false;     // a group header stays on the page of its first row
    std::shared_ptr<const BandData> data; // the row values the page header of its page shows
    bool pageBreakAfter = false;
};

// A block with its distance from the top of the body, and how much of it (from its top) stands
// on the page.
struct BodyBlock {
    std::shared_ptr<ReportTextDocument> doc;
    qreal y = 0;
    qreal shownHeight = kWholeBand;
};

// Where the body of a page stands: below its page header, above its page footer.
struct BodyFrame {
    qreal top = 0;
    qreal height = 0;
};

// The frame of a page's body, from the page's number (1-based) and the row values its page header
// and footer show (null: none).
using FrameOfPage = std::function<BodyFrame(int pageNumber, const std::shared_ptr<const BandData>& data)>;

// The body of one page.
struct PageBody {
    QList<BodyBlock> blocks;
    std::shared_ptr<const BandData> data;
    BodyFrame frame;
};

// Flows blocks onto pages, each page with the body frame that its own page header and footer
// leave (asked as the page starts), starting a new page where a block asks for one before or
// after it (never leaving an empty page). A block that does not fit goes to the next
// page; one taller than a whole page begins on a page of its own and continues on the next
// page(s), cut between its lines: each page shows the top of what is left of it. The table header
// is put before the first table block and again at the top of every page that continues the table.
class Paginator {
public:
    static QList<PageBody> paginate(const QList<LayoutBlock>& blocks, const std::shared_ptr<ReportTextDocument>& tableHeader,
                                    const FrameOfPage& frameOf);
};

} // namespace pelmora::reporting
