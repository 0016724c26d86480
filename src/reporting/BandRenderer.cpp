#include "reporting/BandRenderer.h"

#include "reporting/ReportTextDocument.h"

#include <QRegularExpression>

namespace pelmora::reporting {

BandRenderer::BandRenderer(ReportImages* images, QFont font, qreal textWidth, QString tableOpenTag)
    : m_images(images), m_font(std::move(font)), m_textWidth(textWidth), m_tableOpenTag(std::move(tableOpenTag))
{
}

BandRenderer::~BandRenderer() = default;

kainjow::mustache::mustache& BandRenderer::compiled(const QString& band)
{
    auto it = m_compiled.find(band);
    if (it == m_compiled.end()) {
        const bool tableRows = band.startsWith(QLatin1String("<tr"));
        const QString html = tableRows ? m_tableOpenTag + band + QStringLiteral("</table>") : band;
        auto tmpl = std::make_unique<kainjow::mustache::mustache>(html.toStdString());
        tmpl->set_custom_escape([](const std::string& s) { return s; });
        it = m_compiled.emplace(band, std::move(tmpl)).first;
    }
    return *it->second;
}

QString BandRenderer::expand(const QString& band, const BandData& data)
{
    return QString::fromStdString(compiled(band).render(data));
}

std::shared_ptr<ReportTextDocument> BandRenderer::render(const QString& band, const BandData& data)
{
    auto doc = std::make_shared<ReportTextDocument>(m_images, m_font, m_textWidth);
    doc->setBandHtml(expand(band, data));
    return doc;
}

QStringList BandRenderer::tagNames(const QString& band)
{
    static const QRegularExpression tag(QStringLiteral("\\{\\{\\{?\\s*([#^/&]?)\\s*([^}!>=][^}]*?)\\s*\\}?\\}\\}"));
    QStringList names;
    auto it = tag.globalMatch(band);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(1) == QLatin1String("/"))
            continue;
        names << m.captured(2);
    }
    return names;
}

} // namespace pelmora::reporting
