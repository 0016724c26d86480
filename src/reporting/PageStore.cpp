#include "reporting/PageStore.h"

#include "reporting/ReportImages.h"
#include "reporting/ReportTextDocument.h"

#include <QDataStream>
#include <QIODevice>

namespace pelmora::reporting {

namespace {

// Pages are laid out one at a time: the viewer shows one, the outputs paint them in order.
constexpr size_t kRecentPages = 3;

} // namespace

const QString PageStore::kPageTotalMark = QStringLiteral("\x01pages\x01");

PageStore::PageStore(QString reportName, std::shared_ptr<ReportImages> images, QFont font)
    : m_images(std::move(images)), m_font(std::move(font)), m_spool(std::move(reportName))
{
}

PageStore::~PageStore() = default;

void PageStore::append(const QRectF& body, const QList<SpooledBlock>& blocks)
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << body << qint32(blocks.size());
    for (const SpooledBlock& b : blocks)
        out << b.html << b.cut << b.textWidth << b.position << b.shownHeight << b.showsPageTotal << b.alignBottom;
    m_offsets.append(m_spool.append(qCompress(record, 1)));
}

RenderedPage PageStore::page(int index) const
{
    for (const auto& [shown, page] : m_recent) {
        if (shown == index)
            return page;
    }
    RenderedPage page = layOut(index);
    m_recent.emplace_back(index, page);
    if (m_recent.size() > kRecentPages)
        m_recent.pop_front();
    return page;
}

RenderedPage PageStore::layOut(int index) const
{
    QDataStream in(qUncompress(m_spool.read(m_offsets.at(index))));
    RenderedPage page;
    qint32 count = 0;
    in >> page.body >> count;
    const QString total = QString::number(pageCount());
    for (qint32 i = 0; i < count; ++i) {
        SpooledBlock b;
        in >> b.html >> b.cut >> b.textWidth >> b.position >> b.shownHeight >> b.showsPageTotal >> b.alignBottom;
        auto doc = std::make_shared<ReportTextDocument>(m_images.get(), m_font, b.textWidth);
        doc->setBandHtml(b.showsPageTotal ? b.html.replace(kPageTotalMark, total) : b.html, b.cut);
        QPointF position = b.position;
        if (b.alignBottom)
            position.ry() -= doc->size().height();
        page.blocks.append({std::move(doc), position, b.shownHeight});
    }
    return page;
}

} // namespace pelmora::reporting
