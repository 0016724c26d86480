#include "reporting/PagedOutput.h"

#include "reporting/ReportTextDocument.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pelmora::reporting {

namespace {

QPageLayout fullPage(const QPageLayout& layout)
{
    return QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(), QPageLayout::Millimeter, QMarginsF());
}

// The PDF engine behind the PDF writer and the printers takes two buffers of 10 MB for every page
// it writes. The C library would map each one afresh and give it back at once (a good part of the
// time of a long output): they are taken from the heap and the heap is not cut back after each.
void keepPageBuffersInTheHeap()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 128 << 20);
    });
#endif
}

} // namespace

bool PagedOutput::paint(QPagedPaintDevice& device, const QList<const RenderedReport*>& reports,
                        const PageDone& pageDone, const BeforeClosing& beforeClosing)
{
    if (reports.isEmpty())
        return true;
    keepPageBuffersInTheHeap();
    device.setPageLayout(fullPage(reports.first()->pageLayout()));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    for (const RenderedReport* report : reports) {
        for (int i = 0; i < report->pageCount(); ++i) {
            if (!first) {
                device.setPageLayout(fullPage(report->pageLayout()));
                device.newPage();
            }
            first = false;
            const qreal scale = qreal(device.logicalDpiX()) / ReportTextDocument::layoutDpi;
            report->paintPage(i, painter, scale);
            if (pageDone && !pageDone()) {
                painter.end();
                return false;
            }
        }
    }
    if (beforeClosing && !beforeClosing()) {
        painter.end();
        return false;
    }
    return painter.end();
}

} // namespace pelmora::reporting
