#pragma once

#include "reporting/BandRenderer.h"
#include "reporting/ReportTextDocument.h"

#include <QList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace pelmora::reporting {

// One laid-out band in the order of the report body.
struct LayoutBlock {
    std::shared_ptr<ReportTextDocument> doc;
    bool inTable = false; // a row, or a group band between rows: the table header repeats over it
    bool pageBreakBefore = false;
    bool keepWithNext = false;            // a group header stays on the page of its first row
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

// Flows blocks onto pages as they come, each page with the body frame that its own page header and
// footer leave (asked as the page starts), starting a new page where a block asks for one before or
// after it (never leaving an empty page). A block that does not fit goes to the next page; one
// taller than a whole page begins on a page of its own and continues on the next page(s), cut
// between its lines: each page shows the top of what is left of it. The table header is put before
// the first table block and again at the top of every page that continues the table.
//
// A page is handed on as soon as the next one starts (the last one at finish()); a block waits only
// until what decides its place has come: the block after it, and for a block outside the table
// after the table began, whether more of the table follows.
class Paginator {
public:
    using PageReady = std::function<void(PageBody page)>;

    Paginator(std::shared_ptr<ReportTextDocument> tableHeader, FrameOfPage frameOf, PageReady pageReady);

    void add(LayoutBlock block);
    // Places what waits and hands on the last page (an empty one when no block came).
    void finish();
    // The pages handed on so far.
    int pageCount() const { return m_pagesDone; }

private:
    void placeWaiting(bool last);
    bool tableFollows(size_t from) const;
    void placeBlock(const LayoutBlock& block, const LayoutBlock* next, bool tableGoesOn);
    void placeInParts(std::shared_ptr<ReportTextDocument> doc, const LayoutBlock& block, bool tableGoesOn);
    void place(const std::shared_ptr<ReportTextDocument>& doc);
    void startPage(const std::shared_ptr<const BandData>& data);
    void newPage(const LayoutBlock& block, bool continuesTable);

    std::shared_ptr<ReportTextDocument> m_tableHeader;
    FrameOfPage m_frameOf;
    PageReady m_pageReady;
    std::deque<LayoutBlock> m_waiting;
    std::optional<PageBody> m_page;
    int m_pagesDone = 0;
    bool m_tableBegun = false;
    bool m_breakAfterPrevious = false;
    std::shared_ptr<const BandData> m_lastData;
    qreal m_y = 0;
    qreal m_contentStart = 0; // where the page's own content begins (below a repeated table header)
};

} // namespace pelmora::reporting
