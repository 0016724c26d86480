#pragma once

#include "reporting/ReportTextDocument.h"

#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;

namespace pelmora::reporting {

struct PlacedBlock {
    std::shared_ptr<ReportTextDocument> doc;
    QPointF position;               // top left, in layout units from the page's top left corner
    qreal shownHeight = kWholeBand; // how much of the band, from its top, stands on this page
};

struct RenderedPage {
    QList<PlacedBlock> blocks; // page header, body, page footer, in reading order
    QRectF body;               // the body area (the watermark is centred on it)
};

class PageStore;

// A report laid out in pages, ready for the viewer, the printer or a PDF. Units are those of the
// layout resolution (ReportTextDocument::layoutDpi). The pages are kept in a page store, which
// lays a page out again when it is asked for: a copy shares them.
class RenderedReport {
public:
    RenderedReport() = default;
    RenderedReport(QString name, QPageLayout layout, std::shared_ptr<const PageStore> pages, QString watermark,
                   qint64 recordCount, QString exportName = QString());

    const QString& name() const { return m_name; }
    const QPageLayout& pageLayout() const { return m_layout; }
    int pageCount() const;
    // One page laid out. Throws ReportError when the report's temporary file cannot be read.
    RenderedPage page(int index) const;
    const QString& watermark() const { return m_watermark; }
    // The records of the report's own source that it shows (subreports not counted).
    qint64 recordCount() const { return m_recordCount; }
    // The file name an export proposes: the value of the template's export column (a report
    // number, "/" written "-"), else the template's name; with ".pdf".
    QString exportFileName() const;
    // The whole page in layout units.
    QSizeF pageSize() const;

    // Paints one page; the painter's origin is the page's top left corner and scale maps layout
    // units to the device (device dpi / layout dpi).
    void paintPage(int index, QPainter& painter, qreal scale) const;

    // The laid-out text, page by page: "=== page 1 of 2 ===", then each block's lines, table
    // cells joined with " | ", blank lines left out. A band cut over pages shows on each page the
    // lines that stand there, as the printed page does.
    QString text() const;

private:
    QString m_name;
    QPageLayout m_layout;
    std::shared_ptr<const PageStore> m_pages;
    QString m_watermark;
    qint64 m_recordCount = 0;
    QString m_exportName;
};

} // namespace pelmora::reporting
