#pragma once

#include <kainjow/mustache.hpp>

#include <QFont>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace pelmora::reporting {

class PageStore;
class ReportImages;
class ReportTextDocument;

using BandData = kainjow::mustache::data;

// Expands a band's Mustache tags with the values of a row and lays the HTML out as a document of
// the given width. Values reach the band already escaped, so {{x}} and {{{x}}} show the same text.
// A band made of table rows (<tr> ...) is put in the report's table tag.
//
// The bands of a report body are laid out on worker threads, a few dozen ahead of the one the
// pages wait for, and handed on in the order they were asked for, on the thread that asked. A
// band that shows a picture is laid out on the calling thread (the report's pictures come from
// its database connection, which only that thread may use).
class BandRenderer {
public:
    using Ready = std::function<void(std::shared_ptr<ReportTextDocument> doc)>;

    BandRenderer(ReportImages* images, QFont font, qreal textWidth, QString tableOpenTag);
    // Waits for the layouts still running; those not handed on are dropped.
    ~BandRenderer();

    std::shared_ptr<ReportTextDocument> render(const QString& band, const BandData& data);
    // Lays the band out and calls ready with it once every band asked for before it has been
    // handed on; ready may run during a later call of renderInOrder, or in finish().
    void renderInOrder(const QString& band, const BandData& data, Ready ready);
    // Hands on every band still waiting.
    void finish();
    // The bands laid out on the workers are also recorded there as pictures of these pages.
    void recordInto(PageStore* pages) { m_pages = pages; }
    // The HTML a band expands to (for the checks of templates and for tests).
    QString expand(const QString& band, const BandData& data);
    qreal textWidth() const { return m_textWidth; }

    // The names the band's tags ask for ({{x}}, {{#x?}}, {{formula.name}}, ...), without the
    // section marks.
    static QStringList tagNames(const QString& band);

private:
    struct Waiting {
        QFuture<std::shared_ptr<ReportTextDocument>> layout; // on a worker
        std::shared_ptr<ReportTextDocument> doc;             // laid out here
        Ready ready;
    };

    kainjow::mustache::mustache& compiled(const QString& band);
    std::shared_ptr<ReportTextDocument> layOut(const QString& html) const;
    void handOnFirst();

    ReportImages* m_images;
    QFont m_font;
    qreal m_textWidth;
    QString m_tableOpenTag;
    std::map<QString, std::unique_ptr<kainjow::mustache::mustache>> m_compiled;
    PageStore* m_pages = nullptr;
    std::deque<Waiting> m_waiting;
};

} // namespace pelmora::reporting
