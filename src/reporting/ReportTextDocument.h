#pragma once

#include <QTextDocument>
#include <limits>
#include <memory>

class QTextBlock;

namespace pelmora::reporting {

class ReportImages;

// How much of a band, from its top, stands on a page: all of it, unless the band continues on the
// next page.
constexpr qreal kWholeBand = std::numeric_limits<qreal>::infinity();

// A laid-out band of a report. Laid out for a fixed resolution (layoutDpi), so that a page
// looks the same on screen, on paper and in a PDF; pictures come from the report's images while
// it is laid out, and stay in the document for painting.
class ReportTextDocument : public QTextDocument {
public:
    static constexpr int layoutDpi = 96;
    // The paint device whose resolution every report layout uses; one per thread, since batches
    // are laid out off the user-interface thread.
    static QPaintDevice* layoutDevice();

    ReportTextDocument(ReportImages* images, const QFont& font, qreal textWidth);

    // Sets the band's HTML, kept for the part of a band that continues on the next page; with a
    // cut, the band is what remainderBelow(cut) leaves of that HTML.
    void setBandHtml(const QString& html, qreal cut = 0);
    // What the band was laid out from: setBandHtml(sourceHtml(), sourceCut()) lays it out again.
    const QString& sourceHtml() const { return m_sourceHtml; }
    qreal sourceCut() const { return m_sourceCut; }

    // The band asks for a new page before or after it ("page-break-before: always" on its first
    // paragraph or table, "page-break-after: always" on its last).
    bool breaksPageBefore() const;
    bool breaksPageAfter() const;

    // A band taller than a page is cut between lines. The lowest place at most limit (from the
    // band's top) where the band can be cut between two lines, never through one (table cells
    // side by side included); 0 when there is none.
    qreal cutBetweenLines(qreal limit) const;
    // The part of the band below the cut, laid out anew as a band of its own: the band without
    // the lines that begin above the cut (and without the table rows and paragraphs that stand
    // wholly above it).
    std::shared_ptr<ReportTextDocument> remainderBelow(qreal cut) const;
    // The text of a paragraph (a block, also one in a table cell) whose lines begin above limit.
    QString textAbove(const QTextBlock& block, qreal limit) const;

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // The top of each line of a paragraph, from the band's top.
    QList<qreal> lineTops(const QTextBlock& block) const;
    void removeLinesAbove(qreal cut);

    ReportImages* m_images;
    QString m_html;
    QString m_sourceHtml;
    qreal m_sourceCut = 0;
};

} // namespace pelmora::reporting
