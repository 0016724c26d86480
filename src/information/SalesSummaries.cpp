/*
 * Counts the samples of the sales summaries and builds their print documents. The report kind
 * picks a view and a report name, and the criteria become a condition over that view's columns.
 * That condition is the document's selection, and for the per-instrument and each-section
 * summaries it also yields the sample total, while the other two summaries count over a separate
 * view. The yearly print is driven by a fiscal code and parameters in place of a selection. A last
 * function tells, per report, whether its total can be worked out again from a document's
 * selection.
 */
#include "information/SalesSummaries.h"

#include "db/Query.h"
#include "reporting/ReportDocument.h"

namespace pelmora::information {

namespace {

const QString kYearlyReport = QStringLiteral("Yearly_Sale_Summary.rpt");

struct SalesView {
    QString name;
    QString reportName;
};

// Monthly leaves the switch and shares the final return with any value that has no case. The view
// names are repeated as literals in the SQL of samplesOfSelection, so the two places must change
// together.
SalesView viewOf(SalesReport report)
{
    switch (report) {
    case SalesReport::PerInstrument:
        return {QStringLiteral("view_sale_summary_per_instrument"), QStringLiteral("Sale_summary_per_Instrument.rpt")};
    case SalesReport::EverySection:
        return {QStringLiteral("veiw_sale_summary_in_every_section"),
                QStringLiteral("Sale_summary_in_every_section.rpt")};
    case SalesReport::EachSection:
        return {QStringLiteral("veiw_sale_summary_in_each_section"), QStringLiteral("Summary_in_each_section.rpt")};
    case SalesReport::Monthly:
        break;
    }
    return {QStringLiteral("view_monthly_sale_summary"), QStringLiteral("monthly_sale_summary.rpt")};
}

// The criteria over a view whose kind, month and year columns have the names given.
reporting::Condition periodSelection(const QString& view, const QString& kindColumn, const QString& kindValue,
                                     const QString& monthColumn, const QString& yearColumn,
                                     const SalesCriteria& criteria)
{
    // Qualifies a column with its view, for example view_count_sample_no.mm_no.
    const auto field = [&](const QString& column) {
        return reporting::Selection::field(view + QLatin1Char('.') + column);
    };
    reporting::Condition selection;
    // A criterion left open adds no term, so all kinds with neither month nor year leaves the
    // condition as constructed.
    if (criteria.kind != JobKind::All)
        selection = selection && field(kindColumn).eq(kindValue);
    if (criteria.period.month)
        selection = selection && field(monthColumn).eq(*criteria.period.month);
    if (criteria.period.year)
        selection = selection && field(yearColumn).eq(*criteria.period.year);
    return selection;
}

// The kind is compared here as JobKindText, whereas the counts over view_count_sample_no and
// view_listitem compare it as JobKindLetter.
reporting::Condition reportSelection(SalesReport report, const SalesCriteria& criteria)
{
    const QString view = viewOf(report).name;
    reporting::Condition selection = periodSelection(view, QStringLiteral("regis_flag"), JobKindText(criteria.kind),
                                                     QStringLiteral("s_month_no"), QStringLiteral("s_year"), criteria);
    // Only the each-section report filters by section. Its term is added even for a blank name,
    // unlike the optional kind, month and year.
    if (report == SalesReport::EachSection)
        selection =
            selection
            && reporting::Selection::field(view + QStringLiteral(".section_name")).eq(criteria.section.trimmed());
    return selection;
}

// The SQL must hold %1 where the condition goes. The values are bound by placeholder and not
// written into the text; a missing result counts as 0.
qint64 countOver(db::Database& db, const QString& sql, const reporting::BoundSql& where)
{
    db::Query q(db, sql.arg(where.sql));
    for (const auto& [placeholder, value] : where.values)
        q.bind(placeholder, value);
    return q.scalar().value_or(QVariant(0)).toLongLong();
}

// The samples of the per-instrument and each-section summaries over a selection of their records,
// on the columns that the criteria set.
qint64 samplesOfSelection(db::Database& db, SalesReport report, const reporting::Condition& selection)
{
    const QStringList columns = {QStringLiteral("regis_flag"), QStringLiteral("s_month_no"), QStringLiteral("s_year"),
                                 QStringLiteral("section_name")};
    const reporting::BoundSql where = selection.toSql(ViewFields(db, viewOf(report).name, columns));
    // The per-instrument count is distinct over sample, month, year and flag: a sample on three
    // instruments in one month counts once, but one with rows in two months counts twice. The
    // each-section count takes a sample once whatever its months.
    if (report == SalesReport::PerInstrument) {
        return countOver(
            db,
            QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT sample_key, s_month_no, s_year, regis_flag"
                           " FROM view_sale_summary_per_instrument WHERE %1) x"),
            where);
    }
    return countOver(
        db, QStringLiteral("SELECT count(DISTINCT sample_key) FROM veiw_sale_summary_in_each_section WHERE %1"), where);
}

// The each-section text has no space after the equals sign: 12 samples give "Total Sample =12"
// there and "Total Sample = 12" elsewhere.
QString totalSampleText(SalesReport report, qint64 total)
{
    return (report == SalesReport::EachSection ? QStringLiteral("Total Sample =") : QStringLiteral("Total Sample = "))
           + QString::number(total);
}

} // namespace

// The comparison also drops a section whose name is null, since in SQL it is then not true.
QStringList SalesSectionNames(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT name FROM section WHERE name <> 'Administrator' ORDER BY id"));
    q.exec();
    QStringList names;
    while (q.next())
        names << q.text(0);
    return names;
}

// Monthly and every-section labels keep the defaults of PeriodLabelStyle. The two texts for an
// open period differ by a trailing space.
QString SalesPeriodLabel(SalesReport report, const SummaryPeriod& period)
{
    PeriodLabelStyle style;
    if (report == SalesReport::PerInstrument) {
        style.monthOnly = QStringLiteral(" N/A");
        style.neither = QStringLiteral("N / A - N / A ");
    } else if (report == SalesReport::EachSection) {
        style.neither = QStringLiteral("N / A - N / A");
    }
    return PeriodLabel(style, period);
}

qint64 CountSalesSamples(db::Database& db, SalesReport report, const SalesCriteria& criteria)
{
    if (report == SalesReport::Monthly || report == SalesReport::EverySection) {
        const QString counts = QStringLiteral("view_count_sample_no");
        const reporting::Condition perMonth =
            periodSelection(counts, QStringLiteral("flag"), JobKindLetter(criteria.kind), QStringLiteral("mm_no"),
                            QStringLiteral("yy"), criteria);
        // A sum over no rows is null in SQL, so coalesce turns it into 0.
        return countOver(db, QStringLiteral("SELECT coalesce(sum(c_sample), 0) FROM view_count_sample_no WHERE %1"),
                         perMonth.toSql(ViewFields(
                             db, counts, {QStringLiteral("flag"), QStringLiteral("mm_no"), QStringLiteral("yy")})));
    }
    return samplesOfSelection(db, report, reportSelection(report, criteria));
}

// The total is queried while the document is built, so it is fixed as text before printing.
reporting::BatchDocument SalesSummaryPrint(db::Database& db, SalesReport report, const SalesCriteria& criteria)
{
    reporting::BatchDocument document;
    document.reportName = viewOf(report).reportName;
    document.selection = reportSelection(report, criteria);
    document.formulas = {
        {QStringLiteral("job_type"), JobKindText(criteria.kind)},
        {QStringLiteral("month"), SalesPeriodLabel(report, criteria.period)},
        {QStringLiteral("c_sample"), totalSampleText(report, CountSalesSamples(db, report, criteria))},
    };
    document.requireRecords = false;
    return document;
}

// The code is a year offset: code 70 starts on 1 April 2023.
QDate FiscalYearStart(int code)
{
    return QDate(code + 1953, 4, 1);
}

// Taken as the day before the next code's start, so code 70 ends on 31 March 2024 and consecutive
// years neither overlap nor leave a gap.
QDate FiscalYearEnd(int code)
{
    return FiscalYearStart(code + 1).addDays(-1);
}

// Counts distinct sample keys, so a sample with several matching rows in view_listitem counts
// once.
qint64 CountFiscalYearSamples(db::Database& db, JobKind kind, int fiscalCode)
{
    const reporting::FieldCondition received = reporting::Selection::field(QStringLiteral("receive_date"));
    reporting::Condition selection = received.betweenDays(FiscalYearStart(fiscalCode), FiscalYearEnd(fiscalCode));
    if (kind != JobKind::All)
        selection = selection && reporting::Selection::field(QStringLiteral("regis_flag")).eq(JobKindLetter(kind));
    return countOver(db, QStringLiteral("SELECT count(DISTINCT sample_key) FROM view_listitem WHERE %1"),
                     selection.toSql(ViewFields(db, QStringLiteral("view_listitem"),
                                                {QStringLiteral("receive_date"), QStringLiteral("regis_flag")})));
}

ParameterisedPrint YearlySalesPrint(db::Database& db, JobKind kind, int fiscalCode)
{
    ParameterisedPrint print;
    print.document.reportName = kYearlyReport;
    print.document.formulas = {
        {QStringLiteral("sum_sample"), QString::number(CountFiscalYearSamples(db, kind, fiscalCode))},
        {QStringLiteral("job_type"), JobKindText(kind)},
        {QStringLiteral("fiscal_year"), QString::number(fiscalCode)},
    };
    print.document.requireRecords = false;
    // The parameter takes the calendar year in which the fiscal year starts, while the formula
    // shows the code itself: code 70 gives 2023 here and "70" there. The offset must match
    // FiscalYearStart, or the printed total would cover another year than the parameter names. All
    // kinds are passed as "-1".
    print.parameters = {
        {QStringLiteral("year"), fiscalCode + 1953},
        {QStringLiteral("regis_flag"), kind == JobKind::All ? QStringLiteral("-1") : JobKindLetter(kind)},
    };
    return print;
}

QList<reporting::ReportFigures> SalesReportFigures()
{
    QList<reporting::ReportFigures> all;
    for (const SalesReport report : {SalesReport::PerInstrument, SalesReport::EachSection}) {
        // The lambda copies the report kind because it is called after the loop variable is gone.
        // It counts over the selection the document holds at that time, with the same query as the
        // first print.
        all.append({viewOf(report).reportName,
                    [report](db::Database& db, const reporting::ReportDocument& document) {
                        const qint64 total = samplesOfSelection(db, report, document.selection());
                        return reporting::FormulaValues{{QStringLiteral("c_sample"), totalSampleText(report, total)}};
                    },
                    {}});
    }
    // These count the months chosen in view_count_sample_no, which no selection of their records gives.
    for (const SalesReport report : {SalesReport::Monthly, SalesReport::EverySection})
        all.append({viewOf(report).reportName, {}, {QStringLiteral("c_sample")}});
    // YearlySalesPrint sets parameters and no selection, so sum_sample is only named here, without
    // a function to recount it.
    all.append({kYearlyReport, {}, {QStringLiteral("sum_sample")}});
    return all;
}

} // namespace pelmora::information
