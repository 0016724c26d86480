#include "reporting/Paginator.h"

#include "reporting/ReportTextDocument.h"

namespace pelmora::reporting {

namespace {

qreal heightOf(const std::shared_ptr<ReportTextDocument>& doc)
{
    return doc ? doc->size().height() : 0;
}

} // namespace

QList<PageBody> Paginator::paginate(const QList<LayoutBlock>& blocks, const std::shared_ptr<ReportTextDocument>& tableHeader,
                                    const FrameOfPage& frameOf)
{
    int firstTable = -1;
    int lastTable = -1;
    for (int i = 0; i < blocks.size(); ++i) {
        if (blocks[i].inTable) {
            if (firstTable < 0)
                firstTable = i;
            lastTable = i;
        }
    }
    const qreal headerHeight = heightOf(tableHeader);

    // The row values a page shows in its header and footer: those of the last block placed
    // before it, or (at the start) those of the first block that has any.
    std::shared_ptr<const BandData> lastData;
    auto dataFrom = [&](int index) {
        for (int i = index; !lastData && i < blocks.size(); ++i) {
            if (blocks[i].data)
                return blocks[i].data;
        }
        return lastData;
    };

    QList<PageBody> pages;
    qreal bodyHeight = 0;
    qreal y = 0;
    qreal contentStart = 0; // where the page's own content begins (below a repeated table header)
    auto startPage = [&](int index) {
        pages.append(PageBody{});
        pages.last().data = dataFrom(index);
        pages.last().frame = frameOf(int(pages.size()), pages.last().data);
        bodyHeight = pages.last().frame.height;
        y = 0;
    };
    startPage(0);

    auto place = [&](const std::shared_ptr<ReportTextDocument>& doc) {
        pages.last().blocks.append({doc, y});
        y += heightOf(doc);
    };
    auto newPage = [&](int index, bool continuesTable) {
        startPage(index);
        if (tableHeader && continuesTable)
            place(tableHeader);
        contentStart = y;
    };
    // A block taller than the room of a whole page, from the top of its page on: each page takes
    // what fits, cut between lines (where one line is taller than the room, where the page ends).
    auto placeInParts = [&](int index) {
        std::shared_ptr<ReportTextDocument> doc = blocks[index].doc;
        for (;;) {
            const qreal room = y < bodyHeight ? bodyHeight - y : bodyHeight;
            const qreal height = heightOf(doc);
            if (height <= room) {
                place(doc);
                return;
            }
            qreal cut = doc->cutBetweenLines(room);
            if (cut <= 0)
                cut = room;
            pages.last().blocks.append({doc, y, cut});
            auto rest = doc->remainderBelow(cut);
            // What cannot be cut any further (nothing left, or nothing that got shorter) ends here.
            if (heightOf(rest) <= 0 || heightOf(rest) >= height)
                return;
            doc = std::move(rest);
            newPage(index, index >= firstTable && index <= lastTable);
        }
    };

    for (int i = 0; i < blocks.size(); ++i) {
        const LayoutBlock& b = blocks[i];
        const bool startsTable = i == firstTable && tableHeader;
        qreal need = heightOf(b.doc) + (startsTable ? headerHeight : 0);
        if (b.keepWithNext && i + 1 < blocks.size())
            need += heightOf(blocks[i + 1].doc);
        const bool pageHasContent = y > contentStart;
        const bool breakAfterPrevious = i > 0 && blocks[i - 1].pageBreakAfter;
        if (pageHasContent && (b.pageBreakBefore || breakAfterPrevious || y + need > bodyHeight))
            newPage(i, i > firstTable && i <= lastTable);
        if (startsTable)
            place(tableHeader);
        if (b.data)
            lastData = b.data;
        if (y + heightOf(b.doc) > bodyHeight)
            placeInParts(i);
        else
            place(b.doc);
    }
    return pages;
}

} // namespace pelmora::reporting
