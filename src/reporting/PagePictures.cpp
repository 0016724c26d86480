/*
 * Records what a QPainter does as a byte array of tagged steps and plays it back on another
 * painter. record() runs the caller's function on a device whose engine streams state changes and
 * drawing calls. Fonts, images and pixmaps go into lists of the PagePictures object and a step
 * holds just an index, so a picture has to be played by the object that recorded it. play() reads
 * the steps in order and shapes text again through a bounded cache. m_recording guards the lists;
 * m_playing guards the cache and is held for a whole play().
 */
#include "reporting/PagePictures.h"

#include "reporting/ReportTextDocument.h"

#include <QDataStream>
#include <QIODevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace pelmora::reporting {

namespace {

// The tag in front of each step's data. A new step needs a writer in PictureRecorder and a case in
// play() that reads the same fields in the same order.
enum class Step : quint8 {
    Pen,
    Brush,
    BrushOrigin,
    Transform,
    ClipEnabled,
    ClipPath,
    ClipRegion,
    Opacity,
    Hints,
    Text,
    Path,
    Polygon,
    Rects,
    Lines,
    Ellipse,
    Points,
    Image,
    Pixmap,
    TiledPixmap,
};

// Fixes the tag at one byte, the width that play() reads.
QDataStream& operator<<(QDataStream& out, Step step)
{
    return out << quint8(step);
}

} // namespace

// Writes what a painter does on the recording device as steps of a picture.
class PictureRecorder : public QPaintEngine {
public:
    // AllFeatures keeps QPainter from emulating what an engine lacks, so that transforms, brushes
    // and opacity arrive here as they were set.
    PictureRecorder(PagePictures& owner, QDataStream& out) : QPaintEngine(AllFeatures), m_owner(owner), m_out(out) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only what changed is written, so a step depends on the state steps before it and a
        // picture has to be played from its start.
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_out << Step::Pen << state.pen();
        if (dirty & DirtyBrush)
            m_out << Step::Brush << state.brush();
        if (dirty & DirtyBrushOrigin)
            m_out << Step::BrushOrigin << state.brushOrigin();
        if (dirty & DirtyTransform)
            m_out << Step::Transform << state.transform();
        if (dirty & DirtyClipEnabled)
            m_out << Step::ClipEnabled << state.isClipEnabled();
        // Comes after the transform because play() sets the clip under the transform then in
        // force.
        if (dirty & DirtyClipPath)
            m_out << Step::ClipPath << state.clipPath() << quint8(state.clipOperation());
        if (dirty & DirtyClipRegion)
            m_out << Step::ClipRegion << state.clipRegion() << quint8(state.clipOperation());
        if (dirty & DirtyOpacity)
            m_out << Step::Opacity << state.opacity();
        if (dirty & DirtyHints)
            m_out << Step::Hints << qint32(state.renderHints());
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        if (item.text().isEmpty())
            return;
        // Decorations are drawn as lines of their own.
        QFont font = item.font();
        // Cleared before the font is looked up, so that underlined and plain text share an index
        // and play() does not draw the decoration a second time.
        font.setUnderline(false);
        font.setOverline(false);
        font.setStrikeOut(false);
        m_out << Step::Text << p << item.text() << qint32(m_owner.fontIndex(font));
    }
    void drawPath(const QPainterPath& path) override { m_out << Step::Path << path; }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // The mode is kept because it decides between an open line and a filled shape, and by
        // which fill rule.
        m_out << Step::Polygon << QPolygonF(QList<QPointF>(points, points + count)) << quint8(mode);
    }
    void drawRects(const QRectF* rects, int count) override
    {
        m_out << Step::Rects << QList<QRectF>(rects, rects + count);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        m_out << Step::Lines << QList<QLineF>(lines, lines + count);
    }
    void drawEllipse(const QRectF& rect) override { m_out << Step::Ellipse << rect; }
    void drawPoints(const QPointF* points, int count) override
    {
        m_out << Step::Points << QList<QPointF>(points, points + count);
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override
    {
        m_out << Step::Image << rect << qint32(m_owner.imageIndex(image)) << source << qint32(flags);
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        m_out << Step::Pixmap << rect << qint32(m_owner.pixmapIndex(pixmap)) << source;
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        m_out << Step::TiledPixmap << rect << qint32(m_owner.pixmapIndex(pixmap)) << offset;
    }

private:
    PagePictures& m_owner;
    QDataStream& m_out;
};

namespace {

// A device of the layout's resolution that records what is painted on it.
class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(PagePictures& owner, QDataStream& out) : m_engine(owner, out) {}
    ~RecordingDevice() override = default;
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // One large square serves any page; its size in millimetres follows from the same
        // layoutDpi that is reported below, so the two agree.
        constexpr int kSide = 1 << 20;
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return kSide;
        case PdmWidthMM:
        case PdmHeightMM:
            return int(kSide * 25.4 / ReportTextDocument::layoutDpi);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return ReportTextDocument::layoutDpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The ratio of 1 again, in Qt's fixed-point form.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Mutable because paintEngine() is const but has to hand out an engine that can be changed.
    mutable PictureRecorder m_engine;
};

// Runs of text kept shaped while pictures are played (a report's dates, names, column heads).
constexpr qsizetype kShapedRunsKept = 8192;

// A run of text on its baseline, as one line (the run's own line height places it: a run in a
// fallback font keeps its baseline).
void drawText(QPainter& painter, const QPointF& baseline, const QTextLayout& layout)
{
    if (layout.lineCount() == 0)
        return;
    // QTextLayout draws from the top of the line, while the recorded point is on the baseline: a
    // baseline at 100 with an ascent of 12 starts at 88.
    layout.draw(&painter, QPointF(baseline.x(), baseline.y() - layout.lineAt(0).ascent()));
}

// T has to be the element type that the recorder wrote, since the stream carries no type of its
// own.
template <typename T>
QList<T> readList(QDataStream& in)
{
    QList<T> list;
    in >> list;
    return list;
}

} // namespace

PagePictures::PagePictures() = default;
PagePictures::~PagePictures() = default;

// New fonts go at the end, so that the indexes already written into pictures still hold. The lock
// covers search and append together; otherwise two recordings could both add the same font.
int PagePictures::fontIndex(const QFont& font)
{
    const QMutexLocker lock(&m_recording);
    qsizetype at = m_fonts.indexOf(font);
    if (at < 0) {
        at = m_fonts.size();
        m_fonts.append(font);
    }
    return int(at);
}

int PagePictures::imageIndex(const QImage& image)
{
    const QMutexLocker lock(&m_recording);
    for (qsizetype i = 0; i < m_images.size(); ++i) {
        // The cache key compares without looking at pixels: copies of one image share an entry,
        // while equal images made separately get one each.
        if (m_images[i].cacheKey() == image.cacheKey())
            return int(i);
    }
    m_images.append(image);
    return int(m_images.size() - 1);
}

int PagePictures::pixmapIndex(const QPixmap& pixmap)
{
    const QMutexLocker lock(&m_recording);
    for (qsizetype i = 0; i < m_pixmaps.size(); ++i) {
        if (m_pixmaps[i].cacheKey() == pixmap.cacheKey())
            return int(i);
    }
    m_pixmaps.append(pixmap);
    return int(m_pixmaps.size() - 1);
}

// The stream, device and painter belong to this call; what recordings share is the lists, which
// the index methods lock. The painter is ended before the bytes are returned, while its device
// still exists.
QByteArray PagePictures::record(const std::function<void(QPainter&)>& paint)
{
    QByteArray picture;
    QDataStream out(&picture, QIODevice::WriteOnly);
    RecordingDevice device(*this, out);
    QPainter painter(&device);
    paint(painter);
    painter.end();
    return picture;
}

// Returns a copy, so that the lock is not held while the image is drawn and an append by a
// recording cannot move it away.
QImage PagePictures::imageAt(int index) const
{
    const QMutexLocker lock(&m_recording);
    return m_images.at(index);
}

QPixmap PagePictures::pixmapAt(int index) const
{
    const QMutexLocker lock(&m_recording);
    return m_pixmaps.at(index);
}

// Gives the laid-out line for a text in a recorded font, from the cache when it is there. The
// caller must hold m_playing, and must be done with the reference before the next call, which may
// empty the cache.
const QTextLayout& PagePictures::shaped(const QString& text, int font) const
{
    const std::pair<int, QString> key(font, text);
    if (const auto it = m_shaped.constFind(key); it != m_shaped.cend())
        return **it;
    // A full cache is emptied as a whole; runs still in use are simply shaped again.
    if (m_shaped.size() >= kShapedRunsKept)
        m_shaped.clear();
    // Text is shaped again in the fonts of the layout's resolution, as it was laid out.
    while (m_layoutFonts.size() <= font) {
        // Fonts are converted in index order up to the one wanted: with 2 held and index 4 asked
        // for, 2, 3 and 4 are added. This lock is taken inside m_playing, so code holding
        // m_recording must not wait for m_playing.
        const QMutexLocker lock(&m_recording);
        m_layoutFonts.append(QFont(m_fonts.at(m_layoutFonts.size()), ReportTextDocument::layoutDevice()));
    }
    auto layout = std::make_shared<QTextLayout>(text, m_layoutFonts.at(font), ReportTextDocument::layoutDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return **m_shaped.insert(key, std::move(layout));
}

// Repeats a recorded picture on the painter, relative to the transform it has on entry. Each case
// must read exactly the fields its step was written with, or the next byte taken as a tag would be
// data.
void PagePictures::play(const QByteArray& picture, QPainter& painter) const
{
    const QMutexLocker lock(&m_playing);
    painter.save();
    const QTransform base = painter.worldTransform();
    QDataStream in(picture);
    while (!in.atEnd()) {
        quint8 step = 0;
        in >> step;
        switch (Step(step)) {
        case Step::Pen: {
            QPen pen;
            in >> pen;
            painter.setPen(pen);
            break;
        }
        case Step::Brush: {
            QBrush brush;
            in >> brush;
            painter.setBrush(brush);
            break;
        }
        case Step::BrushOrigin: {
            QPointF origin;
            in >> origin;
            painter.setBrushOrigin(origin);
            break;
        }
        case Step::Transform: {
            QTransform transform;
            in >> transform;
            // The recorded transform applies first, then the caller's: a recorded shift of 10
            // under a base scale of 2 lands at 20. Setting it alone would lose the caller's
            // placement.
            painter.setWorldTransform(transform * base);
            break;
        }
        case Step::ClipEnabled: {
            bool enabled = false;
            in >> enabled;
            painter.setClipping(enabled);
            break;
        }
        case Step::ClipPath: {
            QPainterPath path;
            quint8 operation = 0;
            in >> path >> operation;
            painter.setClipPath(path, Qt::ClipOperation(operation));
            break;
        }
        case Step::ClipRegion: {
            QRegion region;
            quint8 operation = 0;
            in >> region >> operation;
            painter.setClipRegion(region, Qt::ClipOperation(operation));
            break;
        }
        case Step::Opacity: {
            qreal opacity = 1;
            in >> opacity;
            painter.setOpacity(opacity);
            break;
        }
        case Step::Hints: {
            qint32 hints = 0;
            in >> hints;
            // Setting hints only switches them on, so those in force are switched off first;
            // otherwise a hint that was off while recording could stay on.
            painter.setRenderHints(painter.renderHints(), false);
            painter.setRenderHints(QPainter::RenderHints(hints));
            break;
        }
        case Step::Text: {
            QPointF baseline;
            QString text;
            qint32 font = 0;
            in >> baseline >> text >> font;
            // The shaped line is drawn at once, before another lookup can drop it from the cache.
            drawText(painter, baseline, shaped(text, font));
            break;
        }
        case Step::Path: {
            QPainterPath path;
            in >> path;
            painter.drawPath(path);
            break;
        }
        case Step::Polygon: {
            QPolygonF polygon;
            quint8 mode = 0;
            in >> polygon >> mode;
            // A polyline must stay open, whereas drawPolygon() closes and fills. Convex mode goes
            // the odd-even way, which fills a convex shape just as winding does.
            if (QPaintEngine::PolygonDrawMode(mode) == QPaintEngine::PolylineMode)
                painter.drawPolyline(polygon);
            else
                painter.drawPolygon(polygon, QPaintEngine::PolygonDrawMode(mode) == QPaintEngine::WindingMode
                                                 ? Qt::WindingFill
                                                 : Qt::OddEvenFill);
            break;
        }
        case Step::Rects:
            painter.drawRects(readList<QRectF>(in));
            break;
        case Step::Lines:
            painter.drawLines(readList<QLineF>(in));
            break;
        case Step::Ellipse: {
            QRectF rect;
            in >> rect;
            painter.drawEllipse(rect);
            break;
        }
        case Step::Points: {
            const QList<QPointF> points = readList<QPointF>(in);
            painter.drawPoints(points.constData(), int(points.size()));
            break;
        }
        case Step::Image: {
            QRectF rect, source;
            qint32 image = 0, flags = 0;
            in >> rect >> image >> source >> flags;
            // The index was written between the two rectangles, hence the reading order above.
            painter.drawImage(rect, imageAt(image), source, Qt::ImageConversionFlags(flags));
            break;
        }
        case Step::Pixmap: {
            QRectF rect, source;
            qint32 pixmap = 0;
            in >> rect >> pixmap >> source;
            painter.drawPixmap(rect, pixmapAt(pixmap), source);
            break;
        }
        case Step::TiledPixmap: {
            QRectF rect;
            QPointF offset;
            qint32 pixmap = 0;
            in >> rect >> pixmap >> offset;
            painter.drawTiledPixmap(rect, pixmapAt(pixmap), offset);
            break;
        }
        }
    }
    // Pairs with the save() at the start, so the caller gets back its own pen, clip, transform and
    // hints.
    painter.restore();
}

} // namespace pelmora::reporting
