/*
 * Turns a report template and its records into laid out pages. The constructor checks the template
 * against the source's columns, and later code looks columns up by name relying on that. render()
 * sends label reports to renderLabels(); otherwise buildBody() walks the rows and hands laid out
 * blocks to a Paginator, which asks back for each page's frame and returns page bodies that go
 * into a PageStore. A subreport runs buildBody() on the child document with the parent's renderer
 * and a sink around the parent's. m_progress and m_reading belong to the layout that runs, so one
 * document does one layout at a time.
 */
#include "reporting/ReportDocument.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "reporting/CellText.h"
#include "reporting/GroupTotals.h"
#include "reporting/LabelSheet.h"
#include "reporting/PageStore.h"
#include "reporting/ReportError.h"
#include "reporting/ReportImages.h"
#include "reporting/ReportTextDocument.h"
#include "reporting/ValueFormat.h"

#include <QHash>
#include <QScopeGuard>
#include <algorithm>

namespace pelmora::reporting {

namespace {

using kainjow::mustache::data;

constexpr qreal kUnitsPerPoint = qreal(ReportTextDocument::layoutDpi) / 72.0;
constexpr qreal kUnitsPerMm = qreal(ReportTextDocument::layoutDpi) / 25.4;

// Stands for the total of pages while a page's header and footer are measured: at least as wide
// as the total printed later.
const std::string kWidePageTotal = "99999";

// Page headers and footers laid out and kept for the pages after (a report's own few, as a rule).
constexpr qsizetype kPageBandsKept = 64;

// checkTemplate() accepts these beside the columns. They stand in lower case because a tag is
// lowered before it is looked up. page and pages get their values in render(), rownum where the
// rows are walked.
const QStringList kBuiltInNames = {QStringLiteral("page"), QStringLiteral("pages"), QStringLiteral("rownum"),
                                   QStringLiteral("printdate"), QStringLiteral("criteria")};

// An empty value becomes false, not an empty string: a mustache section on it is then skipped, its
// inverted section is shown, and a plain tag prints nothing.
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

// m_formulas takes m_template because report has been moved from by then. The source must exist
// before checkTemplate(), which asks it for its columns.
ReportDocument::ReportDocument(db::Database& db, ReportTemplate report)
    : m_db(db), m_template(std::move(report)), m_formulas(m_template)
{
    m_source = std::make_unique<RecordSource>(m_db, m_template);
    checkTemplate();
}

ReportDocument::~ReportDocument() = default;

std::unique_ptr<ReportDocument> ReportDocument::copyOn(db::Database& connection) const
{
    // Made without the constructor's checks and reads: the report was checked when opened.
    std::unique_ptr<ReportDocument> copy(new ReportDocument(connection, *this));
    for (const auto& [name, child] : m_subreports)
        copy->m_subreports[name] = child->copyOn(connection);
    return copy;
}

// Formulas and source are made with this object's own template and connection, not with those of
// other. The running state, such as m_reading and m_progress, is left at its defaults.
ReportDocument::ReportDocument(db::Database& db, const ReportDocument& other)
    : m_db(db), m_template(other.m_template), m_selection(other.m_selection), m_formulas(other.m_formulas, m_template),
      m_lateFormulas(other.m_lateFormulas), m_parameters(other.m_parameters), m_firstLabel(other.m_firstLabel)
{
    m_source = std::make_unique<RecordSource>(*other.m_source, m_db, m_template);
}

void ReportDocument::fail(const QString& problem) const
{
    throw ReportError(m_template.name, problem);
}

void ReportDocument::checkColumn(const QString& column, const QString& use) const
{
    if (!m_source->hasColumn(column))
        fail(QStringLiteral("the source %1 has no column %2 (%3)").arg(m_template.source, column, use));
}

// Throws at the first problem found. buildBody() depends on these checks: it passes
// columns.indexOf() straight to values.at(), and an unknown column would give -1 there.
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
    // Only the parent's side of a link can be checked here; attachSubreport() checks childField
    // once the child is there.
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
        // A tag Amount? loses its question mark and is looked up as amount, while names with
        // formula. or total. in front are compared with their case kept.
        for (QString name : BandRenderer::tagNames(band)) {
            if (name.endsWith(QLatin1Char('?')))
                name.chop(1);
            const QString lookup =
                name.startsWith(QLatin1String("formula.")) || name.startsWith(QLatin1String("total.")) ? name
                                                                                                       : name.toLower();
            if (!known.contains(lookup) && name != QLatin1String("."))
                fail(QStringLiteral("the field %1 is neither a column of %2 nor a declared field")
                         .arg(name, m_template.source));
        }
    }
}

// Stores the converted value, so m_parameters holds the declared type. A value that cannot be
// converted throws before the insert and leaves the earlier one in place.
void ReportDocument::setParameter(const QString& name, const QVariant& value)
{
    const ValueDeclaration* p = m_template.parameter(name);
    if (!p)
        fail(QStringLiteral("the parameter %1 does not exist").arg(name));
    const auto converted = toValueType(value, p->type);
    if (!converted)
        fail(QStringLiteral("the parameter %1 takes a %2, not \"%3\"")
                 .arg(name, valueTypeName(p->type), value.toString()));
    m_parameters.insert(name, *converted);
}

ReportDocument& ReportDocument::subreport(const QString& name)
{
    const auto it = m_subreports.find(name);
    if (it == m_subreports.end())
        fail(QStringLiteral("the subreport %1 does not exist").arg(name));
    return *it->second;
}

// Takes ownership only after the checks: if one throws, the given child is destroyed and an
// earlier one stays. buildBody() finds children with at(), so every declared subreport must be
// attached before it runs.
void ReportDocument::attachSubreport(const QString& name, std::unique_ptr<ReportDocument> child)
{
    const SubreportDeclaration* s = m_template.subreport(name);
    if (!s)
        fail(QStringLiteral("the subreport %1 does not exist").arg(name));
    if (s->isLinked())
        child->checkColumn(s->childField, QStringLiteral("link from %1").arg(m_template.name));
    // buildBody() gives such a child the parent's selection, so the child's source has to accept
    // the parent's source name as a qualifier.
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

// The field may hold a switch or the words to print: " y " gives DRAFT, "n" or blanks give none,
// "Copy 2" gives itself. A value that is not text gives DRAFT when it is set.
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

// The names are tried before the member is replaced, so an undeclared one leaves the earlier late
// formulas in force.
void ReportDocument::setLateFormulas(LateFormulas late)
{
    for (const QString& name : std::as_const(late.names))
        m_formulas.value(name); // throws for an undeclared name
    m_lateFormulas = std::move(late);
}

// render() calls this early, before any page is made; buildBody() calls it again after the rows,
// just before the report footer. The flag is set only after a successful read, and it makes the
// second call do nothing if the first has read.
void ReportDocument::readLateFormulas(bool early)
{
    if (m_lateFormulasRead || !m_lateFormulas.read)
        return;
    if (early) {
        const ReportBands& b = m_template.bands;
        QStringList before = {b.pageHeader, b.pageFooter, b.reportHeader, b.tableHeader, b.row};
        for (int level = 0; level < ReportTemplate::kMaxGroups; ++level)
            before << b.groupHeader[level] << b.groupFooter[level];
        QStringList shown;
        for (const QString& band : std::as_const(before)) {
            for (QString name : BandRenderer::tagNames(band)) {
                if (name.endsWith(QLatin1Char('?')))
                    name.chop(1);
                shown << name;
            }
        }
        const bool needed =
            std::any_of(m_lateFormulas.names.cbegin(), m_lateFormulas.names.cend(), [&](const QString& name) {
                // The watermark field is named without the formula. prefix that tags carry. A tag
                // formula.closing? in a page footer is shortened to formula.closing and so forces
                // the early read for a late field closing.
                return name == m_template.watermarkField || shown.contains(QStringLiteral("formula.") + name);
            });
        if (!needed)
            return;
    }
    for (const auto& [name, value] : m_lateFormulas.read(m_db))
        m_formulas.set(name, value);
    m_lateFormulasRead = true;
}

// Goes down the whole tree, since the open rows may belong to a child whose body is being built.
// m_reading is null outside buildBody().
void ReportDocument::readAllRows()
{
    if (m_reading)
        m_reading->readRest();
    for (const auto& [name, child] : m_subreports)
        child->readAllRows();
}

BandData ReportDocument::formulaData() const
{
    data formula(data::type::object);
    for (const ValueDeclaration& f : m_template.fields) {
        formula.set(f.name.toStdString(), text(m_formulas.html(f.name)));
        formula.set((f.name + QLatin1Char('?')).toStdString(), flag(CellText::isSet(m_formulas.value(f.name))));
    }
    return formula;
}

BandData ReportDocument::commonData() const
{
    data common(data::type::object);
    common.set("formula", formulaData());
    // The date of printing, dd-mm-yyyy unless the template gives printdate a date format.
    const ColumnFormat* printDate = m_template.format(QStringLiteral("printdate"));
    common.set("printdate", text(printDate ? CellText::column(m_source->serverToday(), printDate)
                                           : ValueFormat::date(m_source->serverToday())));
    common.set("criteria", text(ValueFormat::html(selectionFormula())));
    return common;
}

// Starts from a copy of common and adds the columns; values must have the order of
// m_source->columns(), as the two are matched by index.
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

// The index i ties a declaration to its result, since the GroupTotals are built on the same
// m_template.totals. Counts are shown as integers whatever the column's type.
BandData ReportDocument::totalsData(const GroupTotals& totals) const
{
    data object(data::type::object);
    for (int i = 0; i < m_template.totals.size(); ++i) {
        const TotalDeclaration& t = m_template.totals[i];
        const QVariant v = totals.value(i);
        const bool counted = t.function == TotalFunction::Count || t.function == TotalFunction::DistinctCount;
        object.set(t.name.toStdString(),
                   text(CellText::typed(v, counted ? ValueType::Integer : ValueType::Decimal, t.pattern)));
    }
    return object;
}

// Order of the body: report header, rows with their group bands and linked subreports, remaining
// group footers, unlinked subreports, late formulas, report footer. selection comes on top of
// m_selection; a parent uses it to pass a link or its own selection.
void ReportDocument::buildBody(BandRenderer& bands, ReportImages& images, const Condition& selection,
                               const BlockSink& sink)
{
    const ReportBands& b = m_template.bands;
    const BandData common = commonData();
    const int levels = int(m_template.groups.size());
    // A row's values are made once and shared by its bands, the pages they stand on and the
    // group footers after it.
    using SharedData = std::shared_ptr<const BandData>;
    // Bands are handed on as they are laid out, after this call may have returned: what the
    // sink is given is kept by value.
    auto add = [&](const QString& band, const SharedData& d, bool inTable, bool pageBreak = false, bool keep = false) {
        if (band.isEmpty())
            return;
        bands.renderInOrder(band, *d, [sink, d, inTable, pageBreak, keep](std::shared_ptr<ReportTextDocument> doc) {
            const bool breakBefore = pageBreak || doc->breaksPageBefore();
            const bool breakAfter = doc->breaksPageAfter();
            sink({std::move(doc), inTable, breakBefore, keep, d, breakAfter});
        });
    };
    auto shared = [](BandData d) { return std::make_shared<const BandData>(std::move(d)); };

    // The report header shows the columns of the first record, as the group header does for its
    // group's first record.
    FetchedRows rows = m_source->fetchSpooled(m_selection && selection, m_parameters);
    // readAllRows() reaches these rows through this pointer when a picture needs the connection.
    // The guard is declared after rows, so it clears the pointer before rows is destroyed, also on
    // a throw.
    m_reading = &rows;
    const auto readingDone = qScopeGuard([this] { m_reading = nullptr; });
    FetchedRows::Reader reader(rows);
    QVariantList values;
    // The first record is read ahead of the loop for the report header and the export name; the
    // loop starts with it. Without records the header gets only the common data.
    const bool anyRow = reader.next(values);
    add(b.reportHeader, shared(anyRow ? rowData(values, common) : common), false);
    m_exportName = m_template.exportField.isEmpty() || !anyRow
                       ? QString()
                       : values.at(m_source->columns().indexOf(m_template.exportField)).toString();

    GroupTotals overall(&m_template.totals);
    QList<GroupTotals> groupTotals(levels, GroupTotals(&m_template.totals));
    QStringList groupKeys(levels);
    // Starts as the common data, so that the report footer and the unlinked subreports have data
    // when there are no records.
    SharedData lastRow = shared(common);
    qint64 rowNumber = 0;

    // Closes from the innermost level outwards: with three levels and fromLevel 1, footers 2 and 1
    // are added and level 0 goes on. The data is lastRow, because by then values may hold the
    // first record of the next group.
    auto closeGroups = [&](int fromLevel) {
        for (int level = levels - 1; level >= fromLevel; --level) {
            BandData d = *lastRow;
            d.set("total", totalsData(groupTotals[level]));
            add(b.groupFooter[level], shared(std::move(d)), true);
            groupTotals[level].reset();
        }
    };

    const QStringList& columns = m_source->columns();
    auto valueOf = [&](const QString& column) { return values.at(columns.indexOf(column)); };
    for (bool more = anyRow; more; more = reader.next(values)) {
        // The outermost level whose key differs; the levels inside it count as changed too. From
        // North, Paris to South, Paris it is 0, and both groups close and open again. If no key
        // differs it stays at levels, and no group closes or opens.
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
        BandData rowValues = rowData(values, common);
        rowValues.set("rownum", std::to_string(rowNumber + 1));
        const SharedData row = shared(std::move(rowValues));
        for (int level = changed; level < levels; ++level) {
            groupKeys[level] = valueOf(m_template.groups[level].column).toString();
            const bool pageBreak = m_template.groups[level].pageBreakBefore && rowNumber > 0;
            add(b.groupHeader[level], row, true, pageBreak, true);
        }
        ++rowNumber;
        // The total is given as 0 until all rows are read. m_progress is set only by render(), so
        // a child run from its parent has none and only the parent's rows are told.
        if (m_progress && *m_progress && !(*m_progress)(rowNumber, rows.isComplete() ? rows.count() : 0))
            throw ReportCanceled();
        // Added after closeGroups(), so this record counts in the groups it opens and not in those
        // it ended.
        overall.add(valueOf);
        for (GroupTotals& t : groupTotals)
            t.add(valueOf);
        add(b.row, row, true);
        lastRow = row;

        for (const SubreportDeclaration& s : m_template.subreports) {
            if (!s.isLinked())
                continue;
            ReportDocument& child = *m_subreports.at(s.name);
            const Condition link = Selection::field(s.childField).eq(valueOf(s.parentField));
            // The child runs a query of its own, so the parent's remaining rows are read first,
            // before another statement goes to the connection.
            rows.readRest();
            // The page header and footer are the parent's bands: they show the parent's row.
            child.buildBody(bands, images, link, [sink, row](LayoutBlock block) {
                block.inTable = true;
                block.data = row;
                sink(std::move(block));
            });
        }
    }
    if (rowNumber > 0)
        closeGroups(0);
    m_recordCount = rowNumber;

    // Unlinked subreports run once, after the last group footer. A child that does not inherit
    // gets an empty condition, and its own m_selection still applies.
    for (const SubreportDeclaration& s : m_template.subreports) {
        if (s.isLinked())
            continue;
        ReportDocument& child = *m_subreports.at(s.name);
        child.buildBody(bands, images, s.inheritSelection ? m_selection : Condition(),
                        [sink, lastRow](LayoutBlock block) {
                            block.data = lastRow;
                            sink(std::move(block));
                        });
    }

    const auto told = [&] {
        if (m_progress && *m_progress && !(*m_progress)(rowNumber, rowNumber))
            throw ReportCanceled();
    };
    told();
    readLateFormulas(false);
    told();
    BandData footer = *lastRow;
    // Made anew, because lastRow carries the formula values from before the late read.
    footer.set("formula", formulaData());
    footer.set("total", totalsData(overall));
    add(b.reportFooter, shared(std::move(footer)), false);
}

// Each record becomes one label made from the row band; groups, subreports and the other bands
// play no part. Labels gather in sheetLabels until one falls on a later sheet.
RenderedReport ReportDocument::renderLabels(const std::shared_ptr<ReportImages>& images, const QRectF& paintRect,
                                            const PagesBegun& begun)
{
    const LabelStock& stock = *m_template.labels;
    const QRectF marginsMm = m_template.page.paintRect(QPageLayout::Millimeter);
    const LabelSheet sheet(stock, marginsMm.topLeft(), m_firstLabel);
    const qreal labelWidth = stock.width * kUnitsPerMm;
    BandRenderer labelBands(images.get(), font(), labelWidth, m_template.tableOpenTag);
    const BandData common = commonData();
    auto pages = std::make_shared<PageStore>(name(), images, font());
    if (begun)
        begun(RenderedReport(name(), m_template.page, pages, watermarkText(), 0));
    QList<SpooledBlock> sheetLabels;
    int sheetShown = 0;
    int index = 0;
    FetchedRows rows = m_source->fetchSpooled(m_selection, m_parameters);
    FetchedRows::Reader reader(rows);
    for (QVariantList values; reader.next(values); ++index) {
        BandData row = rowData(values, common);
        row.set("rownum", std::to_string(index + 1));
        // If index 24 is the first for which sheet.page() gives 1, the loop runs once there and
        // stores labels 0 to 23 as the first sheet.
        for (; sheetShown < sheet.page(index); ++sheetShown) {
            pages->append(paintRect, sheetLabels);
            sheetLabels.clear();
        }
        sheetLabels.append(
            {labelBands.expand(m_template.bands.row, row), 0, labelWidth, sheet.rect(index).topLeft() * kUnitsPerMm});
    }
    // The last sheet is still open here. Without records this makes one page with no labels.
    pages->append(paintRect, sheetLabels);
    pages->finish();
    return RenderedReport(name(), m_template.page, pages, watermarkText(), index);
}

RenderedReport ReportDocument::render(const LayoutProgress& progress, const PagesBegun& begun)
{
    m_progress = &progress;
    m_lateFormulasRead = false;
    auto images = std::make_shared<ReportImages>(m_db, m_template.folder);
    // A picture read from the database waits until the rows being read are in their spool.
    images->setBeforeReading([this] { readAllRows(); });
    // Runs on return and on throw. progress belongs to the caller and must not be kept, and the
    // images live on with the pages, so their connection is released here.
    const auto forget = qScopeGuard([this, images] {
        m_progress = nullptr;
        images->releaseConnection();
    });
    try {
        readLateFormulas(true);
        const QRectF paintRect = scaled(m_template.page.paintRectPoints());
        if (m_template.labels)
            return renderLabels(images, paintRect, begun);
        auto pages = std::make_shared<PageStore>(name(), images, font());
        if (begun)
            begun(RenderedReport(name(), m_template.page, pages, watermarkText(), 0));
        BandRenderer bands(images.get(), font(), paintRect.width(), m_template.tableOpenTag);
        bands.recordInto(pages.get());

        const BandData common = commonData();
        // The page header and footer of a page show the row values of the page and its number;
        // the total of pages is known only at the end: a band that shows it is kept with a mark in
        // its place, measured with a total at least as wide as the one printed later, and laid out
        // again with the total when the page is painted. The others are laid out once (the same
        // band on many pages, once for all of them).
        auto pageBands = [&](const std::shared_ptr<const BandData>& row, int pageNumber) {
            BandData d = row ? *row : common;
            d.set("page", std::to_string(pageNumber));
            d.set("pages", PageStore::kPageTotalMark.toStdString());
            const ReportBands& b = m_template.bands;
            return std::pair(b.pageHeader.isEmpty() ? QString() : bands.expand(b.pageHeader, d),
                             b.pageFooter.isEmpty() ? QString() : bands.expand(b.pageFooter, d));
        };
        QHash<QString, std::shared_ptr<ReportTextDocument>> laidOutPageBands;
        auto pageBand = [&](const QString& html) -> std::shared_ptr<ReportTextDocument> {
            if (html.isEmpty())
                return nullptr;
            const QString shown =
                QString(html).replace(PageStore::kPageTotalMark, QString::fromStdString(kWidePageTotal));
            if (const auto it = laidOutPageBands.constFind(shown); it != laidOutPageBands.cend())
                return *it;
            if (laidOutPageBands.size() >= kPageBandsKept)
                laidOutPageBands.clear();
            auto doc = std::make_shared<ReportTextDocument>(images.get(), font(), paintRect.width());
            doc->setBandHtml(shown);
            return *laidOutPageBands.insert(shown, std::move(doc));
        };
        auto heightOf = [](const std::shared_ptr<ReportTextDocument>& doc) {
            return doc ? doc->size().height() : qreal(0);
        };
        // With a paint height of 1000, a header of 80 and a footer of 50, the body starts at 80
        // and is 870 high.
        const FrameOfPage frameOf = [&](int pageNumber, const std::shared_ptr<const BandData>& row) {
            const auto [header, footer] = pageBands(row, pageNumber);
            const qreal headerHeight = heightOf(pageBand(header));
            return BodyFrame{headerHeight, paintRect.height() - headerHeight - heightOf(pageBand(footer))};
        };
        const Paginator::PageReady pageReady = [&](PageBody body) {
            const QRectF bodyRect(paintRect.left(), paintRect.top() + body.frame.top, paintRect.width(),
                                  body.frame.height);
            // The page is appended at the end of this call, so its number is the count so far plus
            // one.
            const auto [header, footer] = pageBands(body.data, pages->pageCount() + 1);
            auto spooled = [&](const QString& html, const QPointF& position, bool alignBottom) {
                const bool showsTotal = html.contains(PageStore::kPageTotalMark);
                return SpooledBlock{html,       0,          paintRect.width(), position,
                                    kWholeBand, showsTotal, alignBottom,       showsTotal ? nullptr : pageBand(html)};
            };
            QList<SpooledBlock> blocks;
            if (!header.isEmpty())
                blocks.append(spooled(header, paintRect.topLeft(), false));
            for (const BodyBlock& b : body.blocks)
                blocks.append({b.doc->sourceHtml(), b.doc->sourceCut(), paintRect.width(),
                               QPointF(bodyRect.left(), bodyRect.top() + b.y), b.shownHeight, false, false, b.doc});
            // Placed by its lower edge, so the footer still ends at the bottom of the paint area
            // if the real total changes its height.
            if (!footer.isEmpty())
                blocks.append(spooled(footer, paintRect.bottomLeft(), true));
            pages->append(bodyRect, blocks);
        };
        const auto tableHeader =
            m_template.bands.tableHeader.isEmpty() ? nullptr : bands.render(m_template.bands.tableHeader, common);
        Paginator paginator(tableHeader, frameOf, pageReady);
        buildBody(bands, *images, Condition(), [&paginator](LayoutBlock block) { paginator.add(std::move(block)); });
        // The order matters: the renderer first hands on the bands it still holds, then the
        // paginator closes the last page, and only then is the store complete.
        bands.finish();
        paginator.finish();
        pages->finish();
        return RenderedReport(name(), m_template.page, pages, watermarkText(), m_recordCount, m_exportName);
    } catch (const db::DbError& e) {
        fail(QStringLiteral("the records cannot be read: %1").arg(e.driverText()));
    }
}

} // namespace pelmora::reporting
