#pragma once

#include "reporting/PagePictures.h"
#include "reporting/RenderedReport.h"
#include "reporting/SpoolFile.h"

#include <QFont>
#include <QList>
#include <QMutex>
#include <QPointF>
#include <QRectF>
#include <deque>
#include <functional>
#include <memory>

class QPainter;

namespace pelmora::reporting {

class ReportImages;

// A block of a page as the page store keeps it: what lays the band out again, and where it stands.
struct SpooledBlock {
    QString html;  // ReportTextDocument::sourceHtml()
    qreal cut = 0; // ReportTextDocument::sourceCut()
    qreal textWidth = 0;
    QPointF position; // top left; with alignBottom, the left and the bottom
    qreal shownHeight = kWholeBand;
    bool showsPageTotal = false; // the HTML holds kPageTotalMark where the total of pages goes
    bool alignBottom = false;    // a page footer: it ends at position.y(), whatever its height
    // The band as the layout made it (null: laid out when the page is painted). It is painted into
    // the page as it is stored, and not kept.
    std::shared_ptr<ReportTextDocument> laidOut = nullptr;
};

// The pages of a report as they are laid out, kept in a spool (memory, then a temporary file): a
// report of any length holds only a few pages in memory. A page is kept painted (the bands the
// layout made, each recorded as a picture as it is laid out or when the page is stored, so that a
// band is laid out once) and
// as the HTML of its bands with their places; the bands that show the total of pages are laid out
// when the page is painted, with the total. The text and the blocks of a page are laid out again
// from the HTML (the same HTML at the same width lays out as it did).
//
// The layout may add pages on one thread while another shows the pages made so far: until the
// layout calls finish(), a band shows kUnknownPageTotal where the total of pages goes.
class PageStore {
public:
    // Stands for the total of pages in a band's HTML until the last page is made.
    static const QString kPageTotalMark;
    // What a page shows for the total of pages while the layout still goes on.
    static const QString kUnknownPageTotal;

    PageStore(QString reportName, std::shared_ptr<ReportImages> images, QFont font);
    ~PageStore();

    // Adds the next page: its body area and its blocks in reading order. Throws ReportError.
    void append(const QRectF& body, const QList<SpooledBlock>& blocks);
    // The last page is made: the pages show their total from now on.
    void finish();
    int pageCount() const;
    bool isFinished() const;
    // A page laid out. Throws ReportError when the temporary file cannot be read.
    RenderedPage page(int index) const;
    // Paints a page in layout units, first what goes beneath its bands (given the body area).
    // Throws ReportError when the temporary file cannot be read.
    void paint(int index, QPainter& painter, const std::function<void(const QRectF& body)>& beneath) const;

    // Paints a laid-out band at its place, only what stands on the page of a band cut over pages.
    static void paintBlock(QPainter& painter, const PlacedBlock& block);
    // Records the band as paintBlock paints it at the top left corner, as a picture of this
    // store's pages (safe on any thread; the band is laid out on the calling one).
    QByteArray recordBand(const ReportTextDocument& doc, qreal shownHeight = kWholeBand);

private:
    // A band painted as it was laid out: its picture and where it goes.
    struct PaintedBand {
        QPointF topLeft;
        QByteArray picture; // PagePictures
    };
    struct PaintedPage {
        QRectF body;
        QList<PaintedBand> pictures; // the bands laid out as the page was made
        QList<PlacedBlock> rest;     // the bands laid out to be painted
    };
    struct StoredPage {
        QRectF body;
        QList<SpooledBlock> blocks;
        QList<bool> painted; // by block: the block is in pictures
        QList<PaintedBand> pictures;
    };

    // The callers hold m_mutex.
    StoredPage read(int index) const;
    PlacedBlock layOut(const SpooledBlock& block) const;
    const PaintedPage& painted(int index) const;

    std::shared_ptr<ReportImages> m_images; // the pictures stay for the pages laid out again
    QFont m_font;
    PagePictures m_pictures;
    mutable QMutex m_mutex; // what follows: the layout adds while pages are shown
    SpoolFile m_spool;
    QList<qint64> m_offsets;
    bool m_finished = false;
    mutable std::deque<std::pair<int, PaintedPage>> m_recent;
};

} // namespace pelmora::reporting
