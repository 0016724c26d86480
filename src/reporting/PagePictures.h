#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <functional>

class QPainter;

namespace pelmora::reporting {

// What the laid-out bands of a page paint, recorded as the page is made and painted again on any
// device (screen, printer, PDF) without laying the bands out again. Text is kept as its run of
// characters, its font and its baseline, and drawn again at the same place; the images and fonts
// are kept once here, and the pictures refer to them.
class PagePictures {
public:
    // Records what paint does; the painter's units are layout units (ReportTextDocument::layoutDpi).
    QByteArray record(const std::function<void(QPainter&)>& paint);
    // Paints a recorded picture; the painter's transform maps layout units to the device.
    void play(const QByteArray& picture, QPainter& painter) const;

private:
    friend class PictureRecorder;
    int fontIndex(const QFont& font);
    int imageIndex(const QImage& image);
    int pixmapIndex(const QPixmap& pixmap);

    QList<QFont> m_fonts;
    QList<QImage> m_images;
    QList<QPixmap> m_pixmaps;
};

} // namespace pelmora::reporting
