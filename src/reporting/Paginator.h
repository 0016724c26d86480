#pragma once

#include "reporting/BandRenderer.h"

#include <QList>
#include <memory>
#include <utility>

namespace pelmora::reporting {

class ReportTextDocument;

// One laid-out band in the order of the report body.
struct LayoutBlock {
    std::shared_ptr<ReportTextDocument> doc;
    bool inTable = false;          // a row, or a group band between rows: the table header repeats over it
    bool pageBreakBefore = false;
    bool keepWithNext = false;     // a group header stays on the page of its first row
    std::shared_ptr<const BandData> data; // the row values the page header of its page shows
    bool pageBreakAfter = false;
};

// The body of one page: the blocks with their distance from the top of the body.
struct PageBody {
    QList<std::pair<std::shared_ptr<ReportTextDocument>, qreal>> blocks;
    std::shared_ptr<const BandData> data;
};

// Flows blocks onto pages of a given body height, starting a new page where a block asks for one
// before or after it (never leaving an empty page). A block is never split: one that does not fit
// goes to the next page (one taller than a whole page stands alone on its page). The table header
// is put before the first table block and again at the top of every page that continues the table.
class Paginator {
public:
    static QList<PageBody> paginate(const QList<LayoutBlock>& blocks, const std::shared_ptr<ReportTextDocument>& tableHeader,
                                    qreal bodyHeight);
};

} // namespace pelmora::reporting
