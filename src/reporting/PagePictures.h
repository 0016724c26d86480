#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPixmap>
#include <functional>
#include <memory>

class QPainter;
class QTextLayout;

namespace pelmora::reporting {

// What the laid-out bands of a page paint, recorded as the page is made and painted again on any
// device (screen, printer, PDF) without laying the bands out again. Text is kept as its run of
// characters, its font and its baseline, and drawn again at the same place; the images and fonts
// are kept once here, and the pictures refer to them. Pictures may be recorded on several threads
// at once; runs of text are shaped once for all the pages that show them (a bounded number kept).
class PagePictures {
public:
    PagePictures();
    ~PagePictures();

    // Records what paint does; the painter's units are layout units (ReportTextDocument::layoutDpi).
    QByteArray record(const std::function<void(QPainter&)>& paint);
    // Paints a recorded picture; the painter's transform maps layout units to the device.
    void play(const QByteArray& picture, QPainter& painter) const;

private:
    friend class PictureRecorder;
    int fontIndex(const QFont& font);
    int imageIndex(const QImage& image);
    int pixmapIndex(const QPixmap& pixmap);
    // A recorded image or pixmap (pages are played while the layout may still record more).
    QImage imageAt(int index) const;
    QPixmap pixmapAt(int index) const;
    // The run shaped in the font of the layout's resolution; called while playing.
    const QTextLayout& shaped(const QString& text, int font) const;

    mutable QMutex m_recording;
    QList<QFont> m_fonts;
    QList<QImage> m_images;
    QList<QPixmap> m_pixmaps;

    mutable QMutex m_playing;
    mutable QList<QFont> m_layoutFonts;
    mutable QHash<std::pair<int, QString>, std::shared_ptr<QTextLayout>> m_shaped;
};

} // namespace pelmora::reporting
