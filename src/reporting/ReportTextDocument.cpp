#include "reporting/ReportTextDocument.h"

#include "reporting/ReportImages.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>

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

} // namespace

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
