#include "reporting/PagedOutput.h"

#include "reporting/ReportTextDocument.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace pelmora::reporting {

namespace {

QPageLayout fullPage(const QPageLayout& layout)
{
    return QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(), QPageLayout::Millimeter, QMarginsF());
}

} // namespace

bool PagedOutput::paint(QPagedPaintDevice& device, const QList<const RenderedReport*>& reports, const PageDone& pageDone)
{
    if (reports.isEmpty())
        return true;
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
    return painter.end();
}

} // namespace pelmora::reporting
