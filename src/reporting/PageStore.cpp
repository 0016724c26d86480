#include "reporting/PageStore.h"

#include "reporting/ReportImages.h"
#include "reporting/ReportTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QDataStream>
#include <QIODevice>
#include <QPainter>

namespace pelmora::reporting {

namespace {

// Pages are painted one at a time: the viewer shows one, the outputs paint them in order.
constexpr size_t kRecentPages = 3;

} // namespace

const QString PageStore::kPageTotalMark = QStringLiteral("\x01pages\x01");

PageStore::PageStore(QString reportName, std::shared_ptr<ReportImages> images, QFont font)
    : m_images(std::move(images)), m_font(std::move(font)), m_spool(std::move(reportName))
{
}

PageStore::~PageStore() = default;

void PageStore::paintBlock(QPainter& painter, const PlacedBlock& block)
{
    painter.save();
    painter.translate(block.position);
    const QSizeF size = block.doc->size();
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, 0), size);
    if (block.shownHeight < size.height()) {
        // A band that continues on the next page shows its top part here: the lines that begin
        // above the cut (the layout leaves out those that begin below its clip).
        context.clip.setHeight(block.shownHeight);
        painter.setClipRect(context.clip, Qt::IntersectClip);
        context.clip.setHeight(block.shownHeight - 0.5);
    }
    block.doc->documentLayout()->draw(&painter, context);
    painter.restore();
}

void PageStore::append(const QRectF& body, const QList<SpooledBlock>& blocks)
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << body << qint32(blocks.size());
    QList<PlacedBlock> painted;
    for (const SpooledBlock& b : blocks) {
        const bool paintedNow = b.laidOut && !b.showsPageTotal;
        if (paintedNow)
            painted.append({b.laidOut, b.alignBottom ? b.position - QPointF(0, b.laidOut->size().height()) : b.position, b.shownHeight});
        out << b.html << b.cut << b.textWidth << b.position << b.shownHeight << b.showsPageTotal << b.alignBottom << paintedNow;
    }
    out << m_pictures.record([&](QPainter& painter) {
        for (const PlacedBlock& block : std::as_const(painted))
            paintBlock(painter, block);
    });
    m_offsets.append(m_spool.append(qCompress(record, 1)));
}

PageStore::StoredPage PageStore::read(int index) const
{
    QDataStream in(qUncompress(m_spool.read(m_offsets.at(index))));
    StoredPage page;
    qint32 count = 0;
    in >> page.body >> count;
    for (qint32 i = 0; i < count; ++i) {
        SpooledBlock b;
        bool painted = false;
        in >> b.html >> b.cut >> b.textWidth >> b.position >> b.shownHeight >> b.showsPageTotal >> b.alignBottom >> painted;
        page.blocks.append(b);
        page.painted.append(painted);
    }
    in >> page.picture;
    return page;
}

PlacedBlock PageStore::layOut(const SpooledBlock& block) const
{
    auto doc = std::make_shared<ReportTextDocument>(m_images.get(), m_font, block.textWidth);
    const QString html = block.showsPageTotal ? QString(block.html).replace(kPageTotalMark, QString::number(pageCount())) : block.html;
    doc->setBandHtml(html, block.cut);
    QPointF position = block.position;
    if (block.alignBottom)
        position.ry() -= doc->size().height();
    return {std::move(doc), position, block.shownHeight};
}

RenderedPage PageStore::page(int index) const
{
    const StoredPage stored = read(index);
    RenderedPage page;
    page.body = stored.body;
    for (const SpooledBlock& b : stored.blocks)
        page.blocks.append(layOut(b));
    return page;
}

const PageStore::PaintedPage& PageStore::painted(int index) const
{
    for (const auto& [shown, page] : m_recent) {
        if (shown == index)
            return page;
    }
    const StoredPage stored = read(index);
    PaintedPage page;
    page.body = stored.body;
    page.picture = stored.picture;
    for (int i = 0; i < stored.blocks.size(); ++i) {
        if (!stored.painted[i])
            page.rest.append(layOut(stored.blocks[i]));
    }
    m_recent.emplace_back(index, std::move(page));
    if (m_recent.size() > kRecentPages)
        m_recent.pop_front();
    return m_recent.back().second;
}

void PageStore::paint(int index, QPainter& painter, const std::function<void(const QRectF& body)>& beneath) const
{
    const PaintedPage& page = painted(index);
    beneath(page.body);
    m_pictures.play(page.picture, painter);
    for (const PlacedBlock& block : page.rest)
        paintBlock(painter, block);
}

} // namespace pelmora::reporting
