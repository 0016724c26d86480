#pragma once

#include <kainjow/mustache.hpp>

#include <QFont>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

namespace pelmora::reporting {

class ReportImages;
class ReportTextDocument;

using BandData = kainjow::mustache::data;

// Expands a band's Mustache tags with the values of a row and lays the HTML out as a document of
// the given width. Values reach the band already escaped, so {{x}} and {{{x}}} show the same text.
// A band made of table rows (<tr> ...) is put in the report's table tag.
class BandRenderer {
public:
    BandRenderer(ReportImages* images, QFont font, qreal textWidth, QString tableOpenTag);
    ~BandRenderer();

    std::shared_ptr<ReportTextDocument> render(const QString& band, const BandData& data);
    // The HTML a band expands to (for the checks of templates and for tests).
    QString expand(const QString& band, const BandData& data);
    qreal textWidth() const { return m_textWidth; }

    // The names the band's tags ask for ({{x}}, {{#x?}}, {{formula.name}}, ...), without the
    // section marks.
    static QStringList tagNames(const QString& band);

private:
    kainjow::mustache::mustache& compiled(const QString& band);

    ReportImages* m_images;
    QFont m_font;
    qreal m_textWidth;
    QString m_tableOpenTag;
    std::map<QString, std::unique_ptr<kainjow::mustache::mustache>> m_compiled;
};

} // namespace pelmora::reporting
