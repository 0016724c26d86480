#include "reporting/ReportDocument.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "reporting/CellText.h"
#include "reporting/GroupTotals.h"
#include "reporting/LabelSheet.h"
#include "reporting/ReportError.h"
#include "reporting/ReportImages.h"
#include "reporting/ReportTextDocument.h"
#include "reporting/ValueFormat.h"

#include <QScopeGuard>

namespace pelmora::reporting {

namespace {

using kainjow::mustache::data;

constexpr qreal kUnitsPerPoint = qreal(ReportTextDocument::layoutDpi) / 72.0;
constexpr qreal kUnitsPerMm = qreal(ReportTextDocument::layoutDpi) / 25.4;

// Stands for the total of pages while a page's header and footer are measured: at least as wide
// as the total printed later.
const std::string kWidePageTotal = "99999";

const QStringList kBuiltInNames = {QStringLiteral("page"), QStringLiteral("pages"), QStringLiteral("rownum"),
                                   QStringLiteral("printdate"), QStringLiteral("criteria")};

data text(const QString& html)
{
    return html.isEmpty() ? data(data::type::bool_false) : data(html.toStdString());
}

data flag(bool set)
{
    return data(set ? data::type::bool_true : data::type::bool_false);
}

QRectF scaled(const QRectF& points)
{
    return {points.topLeft() * kUnitsPerPoint, points.size() * kUnitsPerPoint};
}

} // namespace

ReportDocument::ReportDocument(db::Database& db, ReportTemplate report)
    : m_db(db), m_template(std::move(report)), m_formulas(m_template)
{
    m_source = std::make_unique<RecordSource>(m_db, m_template);
    checkTemplate();
}

ReportDocument::~ReportDocument() = default;

void ReportDocument::fail(const QString& problem) const
{
    throw ReportError(m_template.name, problem);
}

void ReportDocument::checkColumn(const QString& column, const QString& use) const
{
    if (!m_source->hasColumn(column))
        fail(QStringLiteral("the source %1 has no column %2 (%3)").arg(m_template.source, column, use));
}

void ReportDocument::checkTemplate() const
{
    for (const ColumnFormat& f : m_template.formats) {
        if (f.column != QLatin1String("printdate"))
            checkColumn(f.column, QStringLiteral("format"));
    }
    for (const SortKey& k : m_template.sort)
        checkColumn(k.column, QStringLiteral("sort"));
    for (const GroupDeclaration& g : m_template.groups)
        checkColumn(g.column, QStringLiteral("group"));
    for (const TotalDeclaration& t : m_template.totals) {
        if (t.column != QLatin1String("*"))
            checkColumn(t.column, QStringLiteral("total %1").arg(t.name));
    }
    for (const SubreportDeclaration& s : m_template.subreports) {
        if (s.isLinked())
            checkColumn(s.parentField, QStringLiteral("link of subreport %1").arg(s.name));
    }
    if (!m_template.exportField.isEmpty())
        checkColumn(m_template.exportField, QStringLiteral("export"));

    QStringList known = m_source->columns() + kBuiltInNames;
    for (const ValueDeclaration& f : m_template.fields)
        known << QStringLiteral("formula.") + f.name;
    for (const TotalDeclaration& t : m_template.totals)
        known << QStringLiteral("total.") + t.name;
    const ReportBands& b = m_template.bands;
    QStringList bands = {b.pageHeader, b.pageFooter, b.reportHeader, b.tableHeader, b.row, b.reportFooter};
    for (int level = 0; level < ReportTemplate::kMaxGroups; ++level)
        bands << b.groupHeader[level] << b.groupFooter[level];
    for (const QString& band : std::as_const(bands)) {
        const kainjow::mustache::mustache parsed(band.toStdString());
        if (!parsed.is_valid())
            fail(QStringLiteral("a band cannot be read: %1").arg(QString::fromStdString(parsed.error_message())));
        for (QString name : BandRenderer::tagNames(band)) {
            if (name.endsWith(QLatin1Char('?')))
                name.chop(1);
            const QString lookup = name.startsWith(QLatin1String("formula.")) || name.startsWith(QLatin1String("total.")) ? name : name.toLower();
            if (!known.contains(lookup) && name != QLatin1String("."))
                fail(QStringLiteral("the field %1 is neither a column of %2 nor a declared field").arg(name, m_template.source));
        }
    }
}

void ReportDocument::setParameter(const QString& name, const QVariant& value)
{
    const ValueDeclaration* p = m_template.parameter(name);
    if (!p)
        fail(QStringLiteral("the parameter %1 does not exist").arg(name));
    const auto converted = toValueType(value, p->type);
    if (!converted)
        fail(QStringLiteral("the parameter %1 takes a %2, not \"%3\"").arg(name, valueTypeName(p->type), value.toString()));
    m_parameters.insert(name, *converted);
}

ReportDocument& ReportDocument::subreport(const QString& name)
{
    const auto it = m_subreports.find(name);
    if (it == m_subreports.end())
        fail(QStringLiteral("the subreport %1 does not exist").arg(name));
    return *it->second;
}

void ReportDocument::attachSubreport(const QString& name, std::unique_ptr<ReportDocument> child)
{
    const SubreportDeclaration* s = m_template.subreport(name);
    if (!s)
        fail(QStringLiteral("the subreport %1 does not exist").arg(name));
    if (s->isLinked())
        child->checkColumn(s->childField, QStringLiteral("link from %1").arg(m_template.name));
    if (s->inheritSelection)
        child->m_source->acceptQualifier(m_template.source);
    m_subreports[name] = std::move(child);
}

QFont ReportDocument::font() const
{
    QFont f;
    f.setFamilies(m_template.fontFamilies);
    f.setPointSizeF(m_template.fontPointSize);
    return f;
}

QString ReportDocument::watermarkText() const
{
    if (m_template.watermarkField.isEmpty())
        return {};
    const QVariant v = m_formulas.value(m_template.watermarkField);
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty() || t.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
            return {};
        return t.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? QStringLiteral("DRAFT") : t;
    }
    return CellText::isSet(v) ? QStringLiteral("DRAFT") : QString();
}

BandData ReportDocument::commonData() const
{
    data formula(data::type::object);
    for (const ValueDeclaration& f : m_template.fields) {
        formula.set(f.name.toStdString(), text(m_formulas.html(f.name)));
        formula.set((f.name + QLatin1Char('?')).toStdString(), flag(CellText::isSet(m_formulas.value(f.name))));
    }
    data common(data::type::object);
    common.set("formula", formula);
    // The date of printing, dd-mm-yyyy unless the template gives printdate a date format.
    const ColumnFormat* printDate = m_template.format(QStringLiteral("printdate"));
    common.set("printdate", text(printDate ? CellText::column(m_source->serverToday(), printDate)
                                           : ValueFormat::date(m_source->serverToday())));
    common.set("criteria", text(ValueFormat::html(selectionFormula())));
    return common;
}

BandData ReportDocument::rowData(const QVariantList& values, const BandData& common) const
{
    data row = common;
    const QStringList& columns = m_source->columns();
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant& v = values.at(i);
        row.set(columns[i].toStdString(), text(CellText::column(v, m_template.format(columns[i]))));
        row.set((columns[i] + QLatin1Char('?')).toStdString(), flag(CellText::isSet(v)));
    }
    return row;
}

BandData ReportDocument::totalsData(const GroupTotals& totals) const
{
    data object(data::type::object);
    for (int i = 0; i < m_template.totals.size(); ++i) {
        const TotalDeclaration& t = m_template.totals[i];
        const QVariant v = totals.value(i);
        const bool counted = t.function == TotalFunction::Count || t.function == TotalFunction::DistinctCount;
        object.set(t.name.toStdString(), text(CellText::typed(v, counted ? ValueType::Integer : ValueType::Decimal, t.pattern)));
    }
    return object;
}

QList<LayoutBlock> ReportDocument::buildBody(BandRenderer& bands, ReportImages& images, const Condition& selection)
{
    const ReportBands& b = m_template.bands;
    const BandData common = commonData();
    const int levels = int(m_template.groups.size());
    QList<LayoutBlock> blocks;
    auto add = [&](const QString& band, const BandData& d, bool inTable, bool pageBreak = false, bool keep = false) {
        if (band.isEmpty())
            return;
        auto doc = bands.render(band, d);
        const bool breakBefore = pageBreak || doc->breaksPageBefore();
        const bool breakAfter = doc->breaksPageAfter();
        blocks.append({std::move(doc), inTable, breakBefore, keep, std::make_shared<const BandData>(d), breakAfter});
    };

    // The report header shows the columns of the first record, as the group header does for its
    // group's first record.
    const QList<QVariantList> rows = m_source->fetch(m_selection && selection, m_parameters);
    add(b.reportHeader, rows.isEmpty() ? common : rowData(rows.first(), common), false);
    m_exportName = m_template.exportField.isEmpty() || rows.isEmpty()
                       ? QString()
                       : rows.first().at(m_source->columns().indexOf(m_template.exportField)).toString();

    GroupTotals overall(&m_template.totals);
    QList<GroupTotals> groupTotals(levels, GroupTotals(&m_template.totals));
    QStringList groupKeys(levels);
    BandData lastRow = common;
    qint64 rowNumber = 0;

    auto closeGroups = [&](int fromLevel) {
        for (int level = levels - 1; level >= fromLevel; --level) {
            BandData d = lastRow;
            d.set("total", totalsData(groupTotals[level]));
            add(b.groupFooter[level], d, true);
            groupTotals[level].reset();
        }
    };

    const QStringList& columns = m_source->columns();
    const QVariantList* current = nullptr;
    auto valueOf = [&](const QString& column) { return current->at(columns.indexOf(column)); };
    for (const QVariantList& values : rows) {
        current = &values;
        int changed = levels;
        for (int level = 0; level < levels; ++level) {
            const QString key = valueOf(m_template.groups[level].column).toString();
            if (rowNumber == 0 || key != groupKeys[level]) {
                changed = level;
                break;
            }
        }
        if (rowNumber > 0)
            closeGroups(changed);
        BandData row = rowData(values, common);
        row.set("rownum", std::to_string(rowNumber + 1));
        for (int level = changed; level < levels; ++level) {
            groupKeys[level] = valueOf(m_template.groups[level].column).toString();
            const bool pageBreak = m_template.groups[level].pageBreakBefore && rowNumber > 0;
            add(b.groupHeader[level], row, true, pageBreak, true);
        }
        ++rowNumber;
        if (m_progress && *m_progress && !(*m_progress)(rowNumber, rows.size()))
            throw ReportCanceled();
        overall.add(valueOf);
        for (GroupTotals& t : groupTotals)
            t.add(valueOf);
        add(b.row, row, true);
        lastRow = BandData(row);

        for (const SubreportDeclaration& s : m_template.subreports) {
            if (!s.isLinked())
                continue;
            ReportDocument& child = *m_subreports.at(s.name);
            const Condition link = Selection::field(s.childField).eq(valueOf(s.parentField));
            // The page header and footer are the parent's bands: they show the parent's row.
            const auto parentRow = std::make_shared<const BandData>(row);
            for (LayoutBlock& block : child.buildBody(bands, images, link)) {
                block.inTable = true;
                block.data = parentRow;
                blocks.append(block);
            }
        }
    }
    if (rowNumber > 0)
        closeGroups(0);
    m_recordCount = rowNumber;

    for (const SubreportDeclaration& s : m_template.subreports) {
        if (s.isLinked())
            continue;
        ReportDocument& child = *m_subreports.at(s.name);
        const auto parentRow = std::make_shared<const BandData>(lastRow);
        for (LayoutBlock& block : child.buildBody(bands, images, s.inheritSelection ? m_selection : Condition())) {
            block.data = parentRow;
            blocks.append(block);
        }
    }

    BandData footer = lastRow;
    footer.set("total", totalsData(overall));
    add(b.reportFooter, footer, false);
    return blocks;
}

RenderedReport ReportDocument::renderLabels(ReportImages& images, const QRectF& paintRect)
{
    const LabelStock& stock = *m_template.labels;
    const QRectF marginsMm = m_template.page.paintRect(QPageLayout::Millimeter);
    const LabelSheet sheet(stock, marginsMm.topLeft(), m_firstLabel);
    BandRenderer labelBands(&images, font(), stock.width * kUnitsPerMm, m_template.tableOpenTag);
    const BandData common = commonData();
    QList<RenderedPage> pages(1);
    pages[0].body = paintRect;
    int index = 0;
    for (const QVariantList& values : m_source->fetch(m_selection, m_parameters)) {
        BandData row = rowData(values, common);
        row.set("rownum", std::to_string(index + 1));
        const int page = sheet.page(index);
        while (pages.size() <= page) {
            pages.append(RenderedPage{});
            pages.last().body = paintRect;
        }
        const QRectF r = sheet.rect(index);
        pages[page].blocks.append({labelBands.render(m_template.bands.row, row), r.topLeft() * kUnitsPerMm});
        ++index;
    }
    return RenderedReport(name(), m_template.page, pages, watermarkText(), index);
}

RenderedReport ReportDocument::render(const LayoutProgress& progress)
{
    m_progress = &progress;
    const auto forget = qScopeGuard([this] { m_progress = nullptr; });
    try {
        ReportImages images(m_db, m_template.folder);
        const QRectF paintRect = scaled(m_template.page.paintRectPoints());
        if (m_template.labels)
            return renderLabels(images, paintRect);
        BandRenderer bands(&images, font(), paintRect.width(), m_template.tableOpenTag);

        const QList<LayoutBlock> body = buildBody(bands, images, Condition());
        const BandData common = commonData();
        // The page header and footer of a page show the row values of the page and its number;
        // the total of pages is known only at the end, so its place is measured with a wide one.
        auto pageData = [&](const std::shared_ptr<const BandData>& row, int pageNumber, const std::string& pages) {
            BandData d = row ? *row : common;
            d.set("page", std::to_string(pageNumber));
            d.set("pages", pages);
            return d;
        };
        auto bandHeight = [&](const QString& band, const BandData& d) {
            return band.isEmpty() ? 0 : bands.render(band, d)->size().height();
        };
        const FrameOfPage frameOf = [&](int pageNumber, const std::shared_ptr<const BandData>& row) {
            const BandData d = pageData(row, pageNumber, kWidePageTotal);
            const qreal header = bandHeight(m_template.bands.pageHeader, d);
            const qreal footer = bandHeight(m_template.bands.pageFooter, d);
            return BodyFrame{header, paintRect.height() - header - footer};
        };
        const auto tableHeader = m_template.bands.tableHeader.isEmpty() ? nullptr : bands.render(m_template.bands.tableHeader, common);
        const QList<PageBody> bodies = Paginator::paginate(body, tableHeader, frameOf);

        QList<RenderedPage> pages;
        for (int i = 0; i < bodies.size(); ++i) {
            const BodyFrame& frame = bodies[i].frame;
            RenderedPage page;
            page.body = QRectF(paintRect.left(), paintRect.top() + frame.top, paintRect.width(), frame.height);
            const BandData d = pageData(bodies[i].data, i + 1, std::to_string(bodies.size()));
            if (!m_template.bands.pageHeader.isEmpty())
                page.blocks.append({bands.render(m_template.bands.pageHeader, d), paintRect.topLeft()});
            for (const BodyBlock& b : bodies[i].blocks)
                page.blocks.append({b.doc, QPointF(page.body.left(), page.body.top() + b.y), b.shownHeight});
            if (!m_template.bands.pageFooter.isEmpty()) {
                auto footer = bands.render(m_template.bands.pageFooter, d);
                page.blocks.append({footer, QPointF(paintRect.left(), paintRect.bottom() - footer->size().height())});
            }
            pages.append(page);
        }
        return RenderedReport(name(), m_template.page, pages, watermarkText(), m_recordCount, m_exportName);
    } catch (const db::DbError& e) {
        fail(QStringLiteral("the records cannot be read: %1").arg(e.driverText()));
    }
}

} // namespace pelmora::reporting
