#include "reporting/BandRenderer.h"

#include "reporting/PageStore.h"
#include "reporting/ReportTextDocument.h"

#include <QRegularExpression>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace pelmora::reporting {

namespace {

// Bands laid out ahead of the one the pages wait for.
constexpr size_t kLaidOutAhead = 64;

// Whether laying the HTML out may load a picture (an image, a background, a style's url()).
bool showsPicture(const QString& html)
{
    for (const QLatin1String mark : {QLatin1String("<img"), QLatin1String("background"), QLatin1String("url(")}) {
        if (html.contains(mark, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The threads that lay bands out, shared by every report and kept for the program's life (with what
// Qt's text layout keeps for each thread: its font cache). The thread that asks pages as the
// workers lay out.
QThreadPool& layoutWorkers()
{
    static QThreadPool* const workers = [] {
        auto* pool = new QThreadPool;
        pool->setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
        pool->setExpiryTimeout(-1);
        return pool;
    }();
    return *workers;
}

} // namespace

BandRenderer::BandRenderer(ReportImages* images, QFont font, qreal textWidth, QString tableOpenTag)
    : m_images(images), m_font(std::move(font)), m_textWidth(textWidth), m_tableOpenTag(std::move(tableOpenTag))
{
}

BandRenderer::~BandRenderer()
{
    for (Waiting& waiting : m_waiting)
        waiting.layout.waitForFinished();
}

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

std::shared_ptr<ReportTextDocument> BandRenderer::layOut(const QString& html) const
{
    auto doc = std::make_shared<ReportTextDocument>(m_images, m_font, m_textWidth);
    doc->setBandHtml(html);
    return doc;
}

std::shared_ptr<ReportTextDocument> BandRenderer::render(const QString& band, const BandData& data)
{
    return layOut(expand(band, data));
}

void BandRenderer::renderInOrder(const QString& band, const BandData& data, Ready ready)
{
    QString html = expand(band, data);
    if (showsPicture(html)) {
        m_waiting.push_back({{}, layOut(html), std::move(ready)});
    } else {
        QThread* const owner = QThread::currentThread();
        auto layout = QtConcurrent::run(&layoutWorkers(), [this, html = std::move(html), owner] {
            auto doc = layOut(html);
            if (m_pages)
                doc->setPicture(m_pages->recordBand(*doc));
            // The band is painted and dropped by the thread that asked for it.
            doc->moveToThread(owner);
            return doc;
        });
        m_waiting.push_back({std::move(layout), nullptr, std::move(ready)});
    }
    while (m_waiting.size() > kLaidOutAhead)
        handOnFirst();
}

void BandRenderer::handOnFirst()
{
    Waiting first = std::move(m_waiting.front());
    m_waiting.pop_front();
    first.ready(first.doc ? std::move(first.doc) : first.layout.result());
}

void BandRenderer::finish()
{
    while (!m_waiting.empty())
        handOnFirst();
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
