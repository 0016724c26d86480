#include "reporting/ReportTextDocument.h"

#include "reporting/ReportImages.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextFrame>

namespace pelmora::reporting {

namespace {

// The paint device whose resolution every report layout uses; one per thread, since batches are
// laid out off the user-interface thread.
QPaintDevice* layoutDevice()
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

ReportTextDocument::ReportTextDocument(ReportImages* images, const QFont& font, qreal textWidth) : m_images(images)
{
    documentLayout()->setPaintDevice(layoutDevice());
    setDefaultFont(font);
    setDocumentMargin(0);
    setTextWidth(textWidth);
}

QVariant ReportTextDocument::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource || !m_images)
        return {};
    // Kept in the document: pages are painted after the report's images (and its connection)
    // are gone, and painting asks for every picture again.
    const QImage image = m_images->image(name);
    addResource(type, name, image);
    return image;
}

} // namespace pelmora::reporting
