#pragma once

#include "reporting/RenderedReport.h"
#include "reporting/SpoolFile.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <deque>
#include <memory>

namespace pelmora::reporting {

class ReportImages;

// A block of a page as the page store keeps it: what lays the band out again, and where it stands.
struct SpooledBlock {
    QString html;                  // ReportTextDocument::sourceHtml()
    qreal cut = 0;                 // ReportTextDocument::sourceCut()
    qreal textWidth = 0;
    QPointF position;              // top left; with alignBottom, the left and the bottom
    qreal shownHeight = kWholeBand;
    bool showsPageTotal = false;   // the HTML holds kPageTotalMark where the total of pages goes
    bool alignBottom = false;      // a page footer: it ends at position.y(), whatever its height
};

// The pages of a report as they are laid out, kept as the HTML of their bands and the places of
// the bands, in a spool (memory, then a temporary file): a report of any length holds only a few
// laid-out pages in memory. A page asked for is laid out again from what was kept (the same HTML at
// the same width lays out as it did), with the total of pages in its header and footer; the last
// few pages asked for are kept laid out.
class PageStore {
public:
    // Stands for the total of pages in a band's HTML until the last page is made.
    static const QString kPageTotalMark;

    PageStore(QString reportName, std::shared_ptr<ReportImages> images, QFont font);
    ~PageStore();

    // Adds the next page: its body area and its blocks in reading order. Throws ReportError.
    void append(const QRectF& body, const QList<SpooledBlock>& blocks);
    int pageCount() const { return int(m_offsets.size()); }
    // A page laid out. Throws ReportError when the temporary file cannot be read.
    RenderedPage page(int index) const;

private:
    RenderedPage layOut(int index) const;

    std::shared_ptr<ReportImages> m_images;   // the pictures stay for the pages laid out again
    QFont m_font;
    SpoolFile m_spool;
    QList<qint64> m_offsets;
    mutable std::deque<std::pair<int, RenderedPage>> m_recent;
};

} // namespace pelmora::reporting
