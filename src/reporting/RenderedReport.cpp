/*
 * Serves a laid-out report as an export file name, a page size, painted pages or plain text. Pages
 * are fetched by index from the page store and not kept here. For text, the frames of each block's
 * document are walked down to their table cells, and the block's shown height travels along to
 * bound what is taken. Painting passes the store a callback that adds the watermark.
 */
#include "reporting/RenderedReport.h"

#include "reporting/PageStore.h"
#include "reporting/ReportTextDocument.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

namespace pelmora::reporting {

namespace {

void appendLines(QStringList& out, const QString& text)
{
    // Split before simplified(), which counts a line break as white space and would join the
    // lines.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]")))) {
        const QString simplified = line.simplified();
        if (!simplified.isEmpty())
            out << simplified;
    }
}

QString cellText(const QTextTableCell& cell, const ReportTextDocument& doc, qreal shownHeight)
{
    QStringList parts;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (block.isValid())
            parts << doc.textAbove(block, shownHeight).simplified();
    }
    // An empty block would otherwise leave a double space in the joined text.
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

void frameLines(QStringList& out, QTextFrame* frame, const ReportTextDocument& doc, qreal shownHeight)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child)) {
                for (int r = 0; r < table->rows(); ++r) {
                    QStringList cells;
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        // cellAt() returns a merged cell for every position it covers, so it is
                        // taken only at its top left one: a cell over columns 0 and 1 counts at 0
                        // and is passed over at 1.
                        if (cell.row() == r && cell.column() == c)
                            cells << cellText(cell, doc, shownHeight);
                    }
                    // Only trailing blanks go; an inner one keeps its place, so A, blank, B, blank
                    // still shows two bars between A and B.
                    while (!cells.isEmpty() && cells.last().isEmpty())
                        cells.removeLast();
                    static const QRegularExpression visible(QStringLiteral("[^ |]"));
                    const QString line = cells.join(QStringLiteral(" | ")).trimmed();
                    if (line.contains(visible))
                        out << line;
                }
            } else {
                // Any other frame is flattened into the same list, in document order.
                frameLines(out, child, doc, shownHeight);
            }
        } else {
            appendLines(out, doc.textAbove(it.currentBlock(), shownHeight));
        }
    }
}

} // namespace

RenderedReport::RenderedReport(QString name, QPageLayout layout, std::shared_ptr<const PageStore> pages,
                               QString watermark, qint64 recordCount, QString exportName)
    : m_name(std::move(name)), m_layout(std::move(layout)), m_pages(std::move(pages)),
      m_watermark(std::move(watermark)), m_recordCount(recordCount), m_exportName(std::move(exportName))
{
}

QString RenderedReport::exportFileName() const
{
    QString base = m_exportName.trimmed();
    // A value names a file in the chosen folder, never a folder of its own.
    for (QChar& c : base) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    }
    // Without a usable export value, the last part of the report name up to its first dot serves:
    // "Master\commodity.rpt" gives "commodity.pdf".
    if (base.isEmpty())
        base = m_name.section(QLatin1Char('\\'), -1).section(QLatin1Char('.'), 0, 0);
    return base + QStringLiteral(".pdf");
}

int RenderedReport::pageCount() const
{
    return m_pages ? m_pages->pageCount() : 0;
}

RenderedPage RenderedReport::page(int index) const
{
    // Needs a page store, which a default-constructed report lacks; its pageCount() of 0 keeps
    // loops away from here.
    return m_pages->page(index);
}

QSizeF RenderedReport::pageSize() const
{
    // A point is 1/72 inch, so 72 points become layoutDpi units.
    return m_layout.fullRectPoints().size() * (qreal(ReportTextDocument::layoutDpi) / 72.0);
}

void RenderedReport::paintPage(int index, QPainter& painter, qreal scale) const
{
    painter.save();
    painter.scale(scale, scale);
    m_pages->paint(index, painter, [&](const QRectF& body) {
        if (m_watermark.isEmpty())
            return;
        painter.save();
        QFont font(QStringLiteral("DejaVu Sans"));
        // Longer text gets a smaller font: at a body width of 600, 8 characters give about 105
        // pixels. Counting at least 4 characters keeps a very short text from growing huge.
        font.setPixelSize(int(body.width() / qMax<qsizetype>(4, m_watermark.size()) * 1.4));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(200, 200, 200));
        painter.translate(body.center());
        painter.rotate(-40);
        // Centred on the origin, which now lies at the middle of the body, so the text turns about
        // its own centre.
        const QRectF box(-body.width(), -body.height() / 2, 2 * body.width(), body.height());
        painter.drawText(box, Qt::AlignCenter, m_watermark);
        painter.restore();
    });
    painter.restore();
}

QString RenderedReport::text() const
{
    QStringList out;
    for (int i = 0; i < pageCount(); ++i) {
        out << QStringLiteral("=== page %1 of %2 ===").arg(i + 1).arg(pageCount());
        if (!m_watermark.isEmpty())
            out << QStringLiteral("[watermark: %1]").arg(m_watermark);
        // Held in a variable so that the page's documents live through the loop below.
        const RenderedPage shown = page(i);
        for (const PlacedBlock& b : shown.blocks)
            frameLines(out, b.doc->rootFrame(), *b.doc, b.shownHeight);
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace pelmora::reporting
