#include "reporting/ReportTextDocument.h"

#include "reporting/ReportImages.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace pelmora::reporting {

namespace {

// The page-break policies of the paragraphs and tables at the band's outer level, in order;
// the empty paragraphs that only surround a table are left out.
QList<QTextFormat::PageBreakFlags> outerBreakPolicies(const QTextDocument& doc)
{
    QList<QTextFormat::PageBreakFlags> policies;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* frame = it.currentFrame()) {
            policies << frame->frameFormat().pageBreakPolicy();
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextFormat::PageBreakFlags policy = block.blockFormat().pageBreakPolicy();
        if (block.length() > 1 || policy != QTextFormat::PageBreak_Auto)
            policies << policy;
    }
    return policies;
}

} // namespace

QPaintDevice* ReportTextDocument::layoutDevice()
{
    thread_local QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(ReportTextDocument::layoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

bool ReportTextDocument::breaksPageBefore() const
{
    const auto policies = outerBreakPolicies(*this);
    return !policies.isEmpty() && policies.first().testFlag(QTextFormat::PageBreak_AlwaysBefore);
}

bool ReportTextDocument::breaksPageAfter() const
{
    const auto policies = outerBreakPolicies(*this);
    return !policies.isEmpty() && policies.last().testFlag(QTextFormat::PageBreak_AlwaysAfter);
}

QList<qreal> ReportTextDocument::lineTops(const QTextBlock& block) const
{
    QList<qreal> tops;
    const QTextLayout* layout = block.layout();
    if (!layout)
        return tops;
    const qreal top = documentLayout()->blockBoundingRect(block).top();
    for (int i = 0; i < layout->lineCount(); ++i)
        tops << top + layout->lineAt(i).y();
    return tops;
}

qreal ReportTextDocument::cutBetweenLines(qreal limit) const
{
    // Every line's top and bottom; a cut inside one moves up to its top, which may lie inside a
    // line of the cell beside it, and so on.
    QList<std::pair<qreal, qreal>> lines;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        const QList<qreal> tops = lineTops(block);
        for (int i = 0; i < tops.size(); ++i)
            lines.append({tops[i], tops[i] + block.layout()->lineAt(i).height()});
    }
    qreal cut = limit;
    for (bool moved = true; moved && cut > 0;) {
        moved = false;
        for (const auto& [lineTop, lineBottom] : std::as_const(lines)) {
            if (lineTop < cut && cut < lineBottom) {
                cut = lineTop;
                moved = true;
            }
        }
    }
    return qMax<qreal>(cut, 0);
}

QString ReportTextDocument::textAbove(const QTextBlock& block, qreal limit) const
{
    if (limit == kWholeBand)
        return block.text();
    const QList<qreal> tops = lineTops(block);
    qsizetype end = 0;
    for (int i = 0; i < tops.size() && tops[i] < limit; ++i) {
        const QTextLine line = block.layout()->lineAt(i);
        end = line.textStart() + line.textLength();
    }
    return block.text().left(end);
}

std::shared_ptr<ReportTextDocument> ReportTextDocument::remainderBelow(qreal cut) const
{
    // The same HTML at the same width lays out as this band did; what stood above the cut goes.
    auto rest = std::make_shared<ReportTextDocument>(m_images, defaultFont(), textWidth());
    rest->setBandHtml(m_html, cut);
    return rest;
}

void ReportTextDocument::removeLinesAbove(qreal cut)
{
    // Cursors over the text to remove follow the edits made before them.
    QList<QTextCursor> above;
    QList<QTextBlock> emptied;
    // Table rows that keep a line below the cut, by table.
    QHash<QTextTable*, QSet<int>> rowsKept;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        const QList<qreal> tops = lineTops(block);
        int linesAbove = 0;
        while (linesAbove < tops.size() && tops[linesAbove] < cut)
            ++linesAbove;
        QTextCursor cursor(block);
        if (QTextTable* table = cursor.currentTable(); table && linesAbove < tops.size())
            rowsKept[table].insert(table->cellAt(block.position()).row());
        if (linesAbove == 0)
            continue;
        const QTextLine last = block.layout()->lineAt(linesAbove - 1);
        cursor.setPosition(block.position() + last.textStart() + last.textLength(), QTextCursor::KeepAnchor);
        above << cursor;
        if (linesAbove == tops.size())
            emptied << block;
    }
    QTextCursor edit(this);
    edit.beginEditBlock();
    for (QTextCursor& cursor : above)
        cursor.removeSelectedText();
    // A paragraph that stood wholly above takes no room, and the one that continues begins
    // without its top margin.
    for (const QTextBlock& block : std::as_const(emptied)) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(0);
        format.setBottomMargin(0);
        format.setLineHeight(0, QTextBlockFormat::FixedHeight);
        cursor.setBlockFormat(format);
    }
    // Table rows that stood wholly above go.
    QList<QTextTable*> tables;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        QTextTable* table = QTextCursor(block).currentTable();
        if (table && !tables.contains(table))
            tables << table;
    }
    for (QTextTable* table : std::as_const(tables)) {
        const QSet<int> kept = rowsKept.value(table);
        for (int row = table->rows() - 1; row >= 0; --row) {
            if (!kept.contains(row))
                table->removeRows(row, 1);
        }
    }
    edit.endEditBlock();
}

ReportTextDocument::ReportTextDocument(ReportImages* images, const QFont& font, qreal textWidth) : m_images(images)
{
    // Set before the layout exists: each would lay the (empty) document out again.
    setDefaultFont(font);
    setDocumentMargin(0);
    setTextWidth(textWidth);
    documentLayout()->setPaintDevice(layoutDevice());
}

void ReportTextDocument::setBandHtml(const QString& html, qreal cut)
{
    m_sourceHtml = html;
    m_sourceCut = cut;
    m_html = html;
    setHtml(html);
    if (cut > 0) {
        removeLinesAbove(cut);
        // What is left is the band of the next cut, if the rest is cut again.
        m_html = toHtml();
    }
}

QVariant ReportTextDocument::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource)
        return {};
    // Given no picture, Qt would load the name itself, from anywhere: a picture that may not or
    // cannot be shown is a transparent dot instead, and draws nothing.
    QImage image = m_images ? m_images->image(name) : QImage();
    if (image.isNull()) {
        image = QImage(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    }
    // Kept in the document: pages are painted after the report's images (and its connection)
    // are gone, and painting asks for every picture again.
    addResource(type, name, image);
    return image;
}

} // namespace pelmora::reporting
