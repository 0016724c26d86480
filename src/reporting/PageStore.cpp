/*
 * Stores each page as a compressed record in a spool and paints it again from there. append()
 * records the bands already laid out as pictures and writes them beside the HTML of the blocks.
 * paint() gets a page through painted(), plays its pictures and paints the bands that had to be
 * laid out anew, while page() lays every block out afresh. m_mutex guards the spool, offsets,
 * finished flag and recent pages; recording runs outside it. finish() belongs after the last
 * append(), since pages then show the stored count as their total.
 */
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

void paintBand(QPainter& painter, const ReportTextDocument& doc, const QPointF& position, qreal shownHeight)
{
    painter.save();
    painter.translate(position);
    const QSizeF size = doc.size();
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, 0), size);
    if (shownHeight < size.height()) {
        // A band that continues on the next page shows its top part here: the lines that begin
        // above the cut (the layout leaves out those that begin below its clip).
        context.clip.setHeight(shownHeight);
        painter.setClipRect(context.clip, Qt::IntersectClip);
        // Half a unit less, so that a line beginning exactly at the cut is left to the next page:
        // with 120 shown, the layout's clip ends at 119.5 and a line at 120 is not drawn.
        context.clip.setHeight(shownHeight - 0.5);
    }
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

const QString PageStore::kPageTotalMark = QStringLiteral("\x01pages\x01");
const QString PageStore::kUnknownPageTotal = QStringLiteral("...");

PageStore::PageStore(QString reportName, std::shared_ptr<ReportImages> images, QFont font)
    : m_images(std::move(images)), m_font(std::move(font)), m_spool(std::move(reportName))
{
}

PageStore::~PageStore() = default;

void PageStore::paintBlock(QPainter& painter, const PlacedBlock& block)
{
    paintBand(painter, *block.doc, block.position, block.shownHeight);
}

QByteArray PageStore::recordBand(const ReportTextDocument& doc, qreal shownHeight)
{
    // Recorded at the origin, so that one picture serves at any place; paint() translates to the
    // band's corner before playing it.
    return m_pictures.record([&](QPainter& painter) { paintBand(painter, doc, QPointF(), shownHeight); });
}

void PageStore::append(const QRectF& body, const QList<SpooledBlock>& blocks)
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    // read() takes the fields back in this order and with these types, so both must change
    // together.
    out << body << qint32(blocks.size());
    QList<PaintedBand> painted;
    for (const SpooledBlock& b : blocks) {
        // A band with the total cannot be recorded before the number is known; the stored flag
        // makes painted() lay it out.
        const bool paintedNow = b.laidOut && !b.showsPageTotal;
        out << b.html << b.cut << b.textWidth << b.position << b.shownHeight << b.showsPageTotal << b.alignBottom
            << paintedNow;
        if (!paintedNow)
            continue;
        ReportTextDocument& doc = *b.laidOut;
        const QPointF topLeft = b.alignBottom ? b.position - QPointF(0, doc.size().height()) : b.position;
        // A whole band keeps its picture for the other pages that show it (a page header).
        if (b.shownHeight != kWholeBand)
            painted.append({topLeft, recordBand(doc, b.shownHeight)});
        else {
            // The picture stays with the document, so the next page given the same document skips
            // the recording. A cut band's picture depends on its shownHeight and is not kept
            // there.
            if (doc.picture().isEmpty())
                doc.setPicture(recordBand(doc));
            painted.append({topLeft, doc.picture()});
        }
    }
    out << qint32(painted.size());
    for (const PaintedBand& band : std::as_const(painted))
        out << band.topLeft << band.picture;
    // Level 1 favours speed over size; this is done before the lock so that stored pages stay
    // available meanwhile.
    const QByteArray compressed = qCompress(record, 1);
    const QMutexLocker lock(&m_mutex);
    // An offset's place in the list is its page's index. If the spool throws, no offset is added
    // and the count stays as it was.
    m_offsets.append(m_spool.append(compressed));
}

void PageStore::finish()
{
    const QMutexLocker lock(&m_mutex);
    m_finished = true;
    // Pages painted before showed no total.
    m_recent.clear();
}

int PageStore::pageCount() const
{
    const QMutexLocker lock(&m_mutex);
    return int(m_offsets.size());
}

bool PageStore::isFinished() const
{
    const QMutexLocker lock(&m_mutex);
    return m_finished;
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
        in >> b.html >> b.cut >> b.textWidth >> b.position >> b.shownHeight >> b.showsPageTotal >> b.alignBottom
            >> painted;
        page.blocks.append(b);
        page.painted.append(painted);
    }
    qint32 pictures = 0;
    in >> pictures;
    for (qint32 i = 0; i < pictures; ++i) {
        PaintedBand band;
        in >> band.topLeft >> band.picture;
        page.pictures.append(band);
    }
    return page;
}

PlacedBlock PageStore::layOut(const SpooledBlock& block) const
{
    auto doc = std::make_shared<ReportTextDocument>(m_images.get(), m_font, block.textWidth);
    const QString total = m_finished ? QString::number(m_offsets.size()) : kUnknownPageTotal;
    const QString html = block.showsPageTotal ? QString(block.html).replace(kPageTotalMark, total) : block.html;
    doc->setBandHtml(html, block.cut);
    // The height is known only now, with the total filled in: a bottom at 800 and a height of 30
    // put the top at 770.
    QPointF position = block.position;
    if (block.alignBottom)
        position.ry() -= doc->size().height();
    return {std::move(doc), position, block.shownHeight};
}

RenderedPage PageStore::page(int index) const
{
    const QMutexLocker lock(&m_mutex);
    const StoredPage stored = read(index);
    RenderedPage page;
    page.body = stored.body;
    for (const SpooledBlock& b : stored.blocks)
        page.blocks.append(layOut(b));
    return page;
}

// The reference points into m_recent, so it holds only while the caller keeps m_mutex. Pages leave
// in the order they were added, and a hit does not renew one: after pages 0, 1, 2 and 3, page 0 is
// gone.
const PageStore::PaintedPage& PageStore::painted(int index) const
{
    for (const auto& [shown, page] : m_recent) {
        if (shown == index)
            return page;
    }
    const StoredPage stored = read(index);
    PaintedPage page;
    page.body = stored.body;
    page.pictures = stored.pictures;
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
    // Held for the whole painting, since page refers into m_recent. QMutex is not recursive, so
    // beneath must not call back into the locking methods of this store.
    const QMutexLocker lock(&m_mutex);
    const PaintedPage& page = painted(index);
    beneath(page.body);
    for (const PaintedBand& band : page.pictures) {
        painter.save();
        painter.translate(band.topLeft);
        m_pictures.play(band.picture, painter);
        painter.restore();
    }
    for (const PlacedBlock& block : page.rest)
        paintBlock(painter, block);
}

} // namespace pelmora::reporting
