/*
 * Supplies the internal reports: the pick lists for their criteria, the print documents, and the
 * figures counted beside the printed lines. A print function turns its criteria into one
 * selection, which goes into the document and, for the item and analyst reports, also into a late
 * formula that counts over the same view. The figures functions turn that selection into SQL with
 * bound values, so the totals cover the lines that the report selects. InternalReportFigures
 * offers the same counts by report name.
 */
#include "information/InternalReports.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "reporting/ReportDocument.h"

#include <cstdlib>

namespace pelmora::information {

namespace {

// The count statements below spell the view names out in their SQL, so a renamed view has to be
// changed there as well as here.
const QString kItemView = QStringLiteral("view_summary_analysis_items");
const QString kAnalystView = QStringLiteral("view_summary_analysts_jobs");
const QString kItemReport = QStringLiteral("Summary_analysts_itemstest.rpt");
const QString kAnalystReport = QStringLiteral("Summary_analysts_jobs.rpt");

// Expects a query that has already been executed, with the id in the first column and the text in
// the second.
QList<PickerItem> pickerItems(db::Query& q)
{
    QList<PickerItem> items;
    while (q.next())
        items.append({q.int64(0), q.text(1)});
    return items;
}

// Unlike pickerItems, this executes the query itself and reads the text first and the value
// second.
QList<CriteriaChoice> choicesAfter(const QVariant& blankValue, db::Query&& q)
{
    QList<CriteriaChoice> list{{QString(), blankValue}};
    q.exec();
    while (q.next())
        list.append({q.text(0), q.value(1)});
    return list;
}

// Runs a count statement whose WHERE is the selection (%1), and gives its one row.
db::Query countOver(db::Database& db, const QString& sql, const reporting::BoundSql& where)
{
    // The selection's SQL replaces %1 and carries placeholders only; its values are bound one by
    // one afterwards, so typed text never becomes part of the statement.
    db::Query q(db, sql.arg(where.sql));
    for (const auto& [placeholder, value] : where.values)
        q.bind(placeholder, value);
    q.exec();
    // A count without GROUP BY gives one row even when no line matches, so the callers read the
    // columns without testing for a row.
    q.next();
    return q;
}

// Anything but Active becomes 'N', so callers test for All first and leave the condition out in
// that case.
QString statusOf(ItemStatusOption option)
{
    return option == ItemStatusOption::Active ? QStringLiteral("A") : QStringLiteral("N");
}

} // namespace

QList<PickerItem> ActiveItems(db::Database& db)
{
    db::Query q(
        db, QStringLiteral("SELECT id, name || ' ' || code FROM item_maintance WHERE active = 'A' ORDER BY name, id"));
    q.exec();
    return pickerItems(q);
}

QList<PickerItem> SearchItems(db::Database& db, ItemStatusOption option, const QString& codePattern,
                              const QString& namePattern, const QList<qint64>& chosenIds)
{
    // The condition that is always true lets each filter below be appended with AND, whichever of
    // them comes first.
    QString sql = QStringLiteral("SELECT id, name || ' ' || code AS shown FROM item_maintance WHERE 1 = 1");
    if (option != ItemStatusOption::All)
        sql += QStringLiteral(" AND active = :active");
    // Trimming only decides whether a pattern was given; the pattern is bound as typed. No
    // wildcard is added, so "ab" finds just the code ab in either case, while "ab%" finds the
    // codes beginning with it.
    if (!codePattern.trimmed().isEmpty())
        sql += QStringLiteral(" AND lower(code) LIKE lower(:code)");
    if (!namePattern.trimmed().isEmpty())
        sql += QStringLiteral(" AND lower(name) LIKE lower(:name)");
    // Items already chosen are left out of the result. An empty list adds no condition, and the
    // same object later binds the ids to the placeholders it wrote.
    const db::BoundIdList chosen(db.dialect(), QStringLiteral("chosen"), chosenIds);
    if (!chosen.isEmpty())
        sql += QStringLiteral(" AND id NOT IN ") + chosen.placeholders();
    sql += QStringLiteral(" ORDER BY shown, id");
    db::Query q(db, sql);
    // The tests repeat those that built the text, so that a placeholder is bound exactly when the
    // statement contains it. A new filter needs its test in both places.
    if (option != ItemStatusOption::All)
        q.bind(QStringLiteral(":active"), statusOf(option));
    if (!codePattern.trimmed().isEmpty())
        q.bind(QStringLiteral(":code"), codePattern);
    if (!namePattern.trimmed().isEmpty())
        q.bind(QStringLiteral(":name"), namePattern);
    chosen.bindTo(q);
    q.exec();
    return pickerItems(q);
}

QStringList SampleDescriptionChoices(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT DISTINCT sample_description FROM sample_regis_group"
                                   " WHERE sample_description IS NOT NULL AND sample_description <> ''"
                                   " ORDER BY sample_description"));
    q.exec();
    // The empty first entry stands for any description: ItemSummaryPrint adds no condition for an
    // empty text.
    QStringList texts{QString()};
    while (q.next())
        texts << q.text(0);
    return texts;
}

QList<CriteriaChoice> ReportCustomerChoices(db::Database& db)
{
    return choicesAfter(qint64(-1), db::Query(db, QStringLiteral("SELECT name, id FROM customer ORDER BY name, id")));
}

QList<CriteriaChoice> ReportCommodityChoices(db::Database& db)
{
    return choicesAfter(qint64(-1),
                        db::Query(db, QStringLiteral("SELECT name || ' /' || bkk_code AS shown, id FROM commodity"
                                                     " WHERE active = 'A' AND id <> 0 ORDER BY shown, id")));
}

// Gives the average with up to two decimals, cut and not rounded: 7 days over 3 lines are 700 / 3
// = 233 hundredths, shown as "2.33 Days". Without lines the divisor is 1, so 0 days over 0 lines
// give "0 Days".
QString AverageDaysText(qint64 days, qint64 lines)
{
    const qint64 hundredths = days * 100 / (lines == 0 ? 1 : lines); // cut toward zero
    // The sign is written separately because the whole part loses it below one day: -1 day over 2
    // lines is -50 hundredths, whose whole part is 0, and the text becomes "-0.5 Days".
    QString text = (hundredths < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(hundredths) / 100);
    // Padding to two digits keeps 5 hundredths as "05" and so ".05". Trailing zeros are then
    // dropped: "50" becomes "5", and "00" becomes empty, which also leaves out the point.
    QString decimals = QStringLiteral("%1").arg(std::abs(hundredths) % 100, 2, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (!decimals.isEmpty())
        text += QLatin1Char('.') + decimals;
    return text + QStringLiteral(" Days");
}

reporting::BatchDocument ItemSummaryPrint(const ItemSummaryCriteria& criteria)
{
    const auto field = [](const char* column) {
        return reporting::Selection::field(kItemView + QLatin1Char('.') + QLatin1String(column));
    };
    // The receive date is always part of the selection; the other criteria narrow it only when
    // they are set.
    reporting::Condition selection = criteria.received.on(kItemView + QStringLiteral(".receive_date"));
    // No chosen items means all items, so the condition is left out instead of testing against an
    // empty list.
    if (!criteria.itemIds.isEmpty()) {
        QVariantList ids;
        for (const qint64 id : criteria.itemIds)
            ids << id;
        selection = selection && field("item_maintance_id").in(ids);
    }
    if (!criteria.sampleDescription.isEmpty())
        selection = selection && field("sample_description").eq(criteria.sampleDescription);
    if (criteria.customerId)
        selection = selection && field("customer_id").eq(*criteria.customerId);
    if (criteria.commodityId)
        selection = selection && field("commodity_id").eq(*criteria.commodityId);
    if (criteria.items != ItemStatusOption::All)
        selection = selection && field("status_item").eq(statusOf(criteria.items));

    reporting::BatchDocument document;
    document.reportName = kItemReport;
    document.selection = selection;
    document.formulas = {{QStringLiteral("receive_date"), criteria.received.captionText()}};
    // The counts are read by the layout after the lines, not before the first page.
    document.lateFormulas = {
        {QStringLiteral("count_sample"), QStringLiteral("count_customer"), QStringLiteral("count_time")},
        [selection](db::Database& connection) { return ItemSummaryFigures(connection, selection); },
    };
    // The late formula above holds its own copy of the selection, because it runs after this
    // function has returned.
    document.requireRecords = false;
    return document;
}

reporting::FormulaValues ItemSummaryFigures(db::Database& db, const reporting::Condition& selection)
{
    // These are the columns that ItemSummaryPrint can put into the selection; a criterion added
    // there needs its column here too.
    const ViewFields fields(db, kItemView,
                            {QStringLiteral("receive_date"), QStringLiteral("item_maintance_id"),
                             QStringLiteral("sample_description"), QStringLiteral("customer_id"),
                             QStringLiteral("commodity_id"), QStringLiteral("status_item")});
    // The sum over no lines is NULL, which coalesce turns into 0 for the average. Samples and
    // customers are counted once each, whereas the average divides by all lines.
    db::Query counts =
        countOver(db,
                  QStringLiteral("SELECT count(DISTINCT sample_no), count(DISTINCT customer_id), count(*),"
                                 " coalesce(sum(turn_around), 0) FROM view_summary_analysis_items WHERE %1"),
                  selection.toSql(fields));
    return {
        {QStringLiteral("count_sample"), QString::number(counts.int64(0))},
        {QStringLiteral("count_customer"), QString::number(counts.int64(1))},
        {QStringLiteral("count_time"), AverageDaysText(counts.int64(3), counts.int64(2))},
    };
}

reporting::BatchDocument AnalystJobPrint(const AnalystJobCriteria& criteria)
{
    const auto field = [](const char* column) {
        return reporting::Selection::field(kAnalystView + QLatin1Char('.') + QLatin1String(column));
    };
    // Starts without a condition, so criteria that are all open select the whole view.
    reporting::Condition selection;
    if (criteria.kind != JobKind::All)
        selection = selection && field("regis_flag").eq(JobKindLetter(criteria.kind));
    // Month and year are tested independently: a year alone covers all its months, and a month
    // alone matches that month in any year.
    if (criteria.period.month)
        selection = selection && field("s_month_no").eq(*criteria.period.month);
    if (criteria.period.year)
        selection = selection && field("s_year").eq(*criteria.period.year);
    if (criteria.analystId)
        selection = selection && field("analysts_id").eq(*criteria.analystId);

    reporting::BatchDocument document;
    document.reportName = kAnalystReport;
    document.selection = selection;
    document.formulas = {
        {QStringLiteral("job_type"), JobKindText(criteria.kind)},
        {QStringLiteral("month"), PeriodLabel({}, criteria.period)},
    };
    // The count is read by the layout after the lines, not before the first page.
    document.lateFormulas = {
        {QStringLiteral("total_jbi")},
        [selection](db::Database& connection) { return AnalystJobFigures(connection, selection); },
    };
    document.requireRecords = false;
    return document;
}

reporting::FormulaValues AnalystJobFigures(db::Database& db, const reporting::Condition& selection)
{
    const ViewFields fields(db, kAnalystView,
                            {QStringLiteral("regis_flag"), QStringLiteral("s_month_no"), QStringLiteral("s_year"),
                             QStringLiteral("analysts_id")});
    // The fixed flag is joined to the selection with AND. When the selection already asks for a
    // different regis_flag, no line can meet both and the total is 0.
    db::Query jbi = countOver(db,
                              QStringLiteral("SELECT count(DISTINCT sample_no) FROM view_summary_analysts_jobs"
                                             " WHERE regis_flag = 'I' AND %1"),
                              selection.toSql(fields));
    return {{QStringLiteral("total_jbi"), QString::number(jbi.int64(0))}};
}

// The two forms differ in view and report file but share the date condition and caption. The
// condition must name the same view that the chosen report reads, so both follow from the one
// flag.
reporting::BatchDocument TurnaroundPrint(TurnaroundForm form, const ReceiveRange& received)
{
    const bool summary = form == TurnaroundForm::Summary;
    const QString view = summary ? QStringLiteral("view_monitoring_sum") : QStringLiteral("view_monitoring_detail");
    reporting::BatchDocument document;
    document.reportName =
        summary ? QStringLiteral("RepMonitoring_Sum.rpt") : QStringLiteral("RepMonitoring_Detail.rpt");
    document.selection = received.on(view + QStringLiteral(".t_receive_date"));
    document.formulas = {{QStringLiteral("condition_date"), received.captionText()}};
    document.requireRecords = false;
    return document;
}

// Each entry takes the selection from the document it is given and calls the same function as the
// late formulas, so both ways give the same figures. The turnaround reports have no entry, as they
// have no counted figures.
QList<reporting::ReportFigures> InternalReportFigures()
{
    return {
        {kItemReport,
         [](db::Database& db, const reporting::ReportDocument& document) {
             return ItemSummaryFigures(db, document.selection());
         },
         {}},
        {kAnalystReport,
         [](db::Database& db, const reporting::ReportDocument& document) {
             return AnalystJobFigures(db, document.selection());
         },
         {}},
    };
}

} // namespace pelmora::information
