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
                                    qreal bodyHeight)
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

    QList<PageBody> pages(1);
    qreal y = 0;
    qreal contentStart = 0; // where the page's own content begins (below a repeated table header)
    std::shared_ptr<const BandData> lastData;

    auto place = [&](const std::shared_ptr<ReportTextDocument>& doc) {
        pages.last().blocks.append({doc, y});
        y += heightOf(doc);
    };
    auto newPage = [&](int nextIndex) {
        pages.append(PageBody{});
        pages.last().data = lastData;
        y = 0;
        if (tableHeader && nextIndex > firstTable && nextIndex <= lastTable)
            place(tableHeader);
        contentStart = y;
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
            newPage(i);
        if (startsTable)
            place(tableHeader);
        if (b.data) {
            lastData = b.data;
            if (!pages.last().data)
                pages.last().data = b.data;
        }
        place(b.doc);
    }
    return pages;
}

} // namespace pelmora::reporting
