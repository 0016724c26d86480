/*
 * Counts and prints the job completion summary by kind, month, year and analyst. selectionOf turns
 * the criteria into one condition, and countsOver runs it against two views in a single statement:
 * samples from view_job_completion, due states from view_job_completion2. The window's counts, the
 * print and the print without the window all end in countsOver, so a selection is counted by the
 * same SQL in each.
 */
#include "information/JobCompletion.h"

#include "db/Query.h"
#include "reporting/ReportDocument.h"

namespace pelmora::information {

namespace {

const QString kView = QStringLiteral("view_job_completion");
const QString kReport = QStringLiteral("Summary_job_completion.rpt");

// Unset criteria add no condition. Month and year are tested separately, so month 3 without a year
// takes in March of every year.
reporting::Condition selectionOf(const JobCompletionCriteria& criteria)
{
    const auto field = [](const char* column) {
        return reporting::Selection::field(kView + QLatin1Char('.') + QLatin1String(column));
    };
    reporting::Condition selection;
    if (criteria.kind != JobKind::All)
        selection = selection && field("regis_flag").eq(JobKindText(criteria.kind));
    if (criteria.period.month)
        selection = selection && field("s_month_no").eq(*criteria.period.month);
    if (criteria.period.year)
        selection = selection && field("s_year").eq(*criteria.period.year);
    if (!criteria.analyst.isEmpty())
        selection = selection && field("analyst_staff").eq(criteria.analyst.trimmed());
    return selection;
}

// The counts over a selection of the summary's records.
JobCompletionCounts countsOver(db::Database& db, const reporting::Condition& selection)
{
    const QStringList columns = {QStringLiteral("regis_flag"), QStringLiteral("s_month_no"), QStringLiteral("s_year"),
                                 QStringLiteral("analyst_staff")};
    // The condition stands in two places of the statement, so it is rendered twice; the prefixes
    // :l and :r keep the two sets of placeholders apart. Both views must have the four columns.
    const reporting::BoundSql lines = selection.toSql(ViewFields(db, kView, columns), QStringLiteral(":l"));
    const reporting::BoundSql results = selection.toSql(ViewFields(db, kView, columns), QStringLiteral(":r"));
    // With JBL criteria the fixed JBI test contradicts the selection, and the first count is 0.
    // The sums need coalesce because SQL gives NULL, not 0, for a sum over no rows.
    db::Query q(
        db, QStringLiteral(
                "SELECT (SELECT count(DISTINCT sample_no) FROM view_job_completion WHERE regis_flag = 'JBI' AND %1),"
                " coalesce(sum(CASE WHEN due_state = 'O' THEN 1 ELSE 0 END), 0),"
                " coalesce(sum(CASE WHEN due_state = 'B' THEN 1 ELSE 0 END), 0),"
                " coalesce(sum(CASE WHEN due_state = 'A' THEN 1 ELSE 0 END), 0)"
                " FROM view_job_completion2 WHERE %2")
                .arg(lines.sql, results.sql));
    for (const reporting::BoundSql* where : {&lines, &results}) {
        for (const auto& [placeholder, value] : where->values)
            q.bind(placeholder, value);
    }
    q.exec();
    // An aggregate without GROUP BY gives exactly one row, even for an empty selection, so the
    // result of next() is not tested.
    q.next();
    return {q.int64(0), q.int64(1), q.int64(2), q.int64(3)};
}

} // namespace

JobCompletionCounts CountJobCompletion(db::Database& db, const JobCompletionCriteria& criteria)
{
    return countsOver(db, selectionOf(criteria));
}

reporting::BatchDocument JobCompletionPrint(db::Database& db, const JobCompletionCriteria& criteria)
{
    PeriodLabelStyle label;
    label.yearDigits = 4;
    reporting::BatchDocument document;
    document.reportName = kReport;
    document.selection = selectionOf(criteria);
    document.formulas = {
        {QStringLiteral("job_type"), JobKindText(criteria.kind)},
        {QStringLiteral("month"), PeriodLabel(label, criteria.period)},
    };
    // Reads document.selection, so it must come after the assignment above.
    document.formulas += JobCompletionFigures(db, document.selection);
    if (!criteria.analyst.isEmpty())
        document.formulas.append({QStringLiteral("Analysts"), criteria.analyst});
    document.requireRecords = false;
    return document;
}

reporting::FormulaValues JobCompletionFigures(db::Database& db, const reporting::Condition& selection)
{
    const JobCompletionCounts counts = countsOver(db, selection);
    // count_item is added up here: 4 on, 3 before and 2 after the due day print 9. A row with
    // another due_state is in none of these.
    return {
        {QStringLiteral("count_JBI"), QString::number(counts.jbiSamples)},
        {QStringLiteral("on_due"), QString::number(counts.onDue)},
        {QStringLiteral("before_due"), QString::number(counts.beforeDue)},
        {QStringLiteral("after_due"), QString::number(counts.afterDue)},
        {QStringLiteral("count_item"), QString::number(counts.onDue + counts.beforeDue + counts.afterDue)},
    };
}

reporting::ReportFigures JobCompletionReportFigures()
{
    return {kReport,
            [](db::Database& db, const reporting::ReportDocument& document) {
                return JobCompletionFigures(db, document.selection());
            },
            {}};
}

} // namespace pelmora::information
