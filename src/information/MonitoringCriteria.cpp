/*
 * Turns the criteria panel into a selection over view_sample_monitoring and a readable text, and
 * makes the print document from the two. BuildMonitoringCriteria hands each filled criterion to
 * Builder, which takes the condition and its words in one call, so that selection and text stay in
 * step. The database is read only to resolve the customer text. The active-only condition comes
 * last and goes into the selection alone.
 */
#include "information/MonitoringCriteria.h"

#include "common/StoredFlags.h"
#include "db/Query.h"
#include "workflow/StatusVocabulary.h"

namespace pelmora::information {

namespace {

using reporting::Condition;
using reporting::Selection;

const QString kMonitoringReport = QStringLiteral("SampleMonitoring.rpt");

reporting::FieldCondition field(const char* column)
{
    return Selection::field(QStringLiteral("view_sample_monitoring.") + QLatin1String(column));
}

QString dayText(const QDate& day)
{
    return day.toString(QStringLiteral("dd-MM-yyyy"));
}

// A LIKE pattern of a box ("%" as typed) in the selection's wildcard.
QString pattern(const QString& typed)
{
    // Works on a copy, as replace changes its string in place: "AB%" becomes "AB*".
    return QString(typed).replace(QLatin1Char('%'), QLatin1Char('*'));
}

class Builder {
public:
    // The first condition replaces the empty selection and later ones are joined with AND. The
    // words are appended as they come, so each caller brings its own blanks and semicolon.
    void add(const Condition& condition, const QString& words)
    {
        m_selection = m_selection.isAll() ? condition : (m_selection && condition);
        m_text += words;
    }
    // An open end is written as N/A, and a range open at both ends adds nothing. From 01-03-2024
    // only, the flag decides between " Due Date : 01-03-2024 To N/A ;" and " Receive Date
    // :01-03-2024 To N/A ;".
    void addRange(const char* column, const DayRange& range, const QString& word, bool blankAfterColonWhenFromOnly)
    {
        if (range.from && range.to) {
            add(field(column).betweenDays(*range.from, *range.to),
                QStringLiteral(" %1 :%2 To %3 ;").arg(word, dayText(*range.from), dayText(*range.to)));
        } else if (range.from) {
            add(field(column).ge(*range.from),
                QStringLiteral(" %1 :%2%3 To N/A ;")
                    .arg(word, blankAfterColonWhenFromOnly ? QStringLiteral(" ") : QString(), dayText(*range.from)));
        } else if (range.to) {
            // The exclusive bound on the following day keeps the whole last day: up to 05-03-2024
            // becomes before 06-03-2024, so a value at 15:30 on the 5th still matches.
            add(field(column).lt(range.to->addDays(1)),
                QStringLiteral(" %1 : N/A To %2 ;").arg(word, dayText(*range.to)));
        }
    }
    MonitoringBuild result() const { return {m_selection, m_text}; }

private:
    Condition m_selection;
    QString m_text;
};

struct ResolvedCustomer {
    std::optional<qint64> id;
    QString name;
};

// The text is tried first, and the chosen entry is only the fallback. For "ab" with customers
// Abbey and Abacus, name order gives Abacus, and that full name goes into the criteria text. The
// id settles ties between equal names; a "%" or "_" in the text acts as a LIKE wildcard.
ResolvedCustomer resolveCustomer(db::Database& db, const MonitoringCriteria& criteria)
{
    db::Query q(
        db,
        QStringLiteral("SELECT id, name FROM customer WHERE lower(name) LIKE lower(:start) ORDER BY name, id LIMIT 1"));
    q.bind(QStringLiteral(":start"), criteria.customerText + QLatin1Char('%')).exec();
    if (q.next())
        return {q.int64(0), q.text(1)};
    return {criteria.customerId, criteria.customerText};
}

} // namespace

MonitoringBuild BuildMonitoringCriteria(db::Database& db, const MonitoringCriteria& c)
{
    Builder b;
    b.addRange("receive_date_order", c.received, QStringLiteral("Receive Date"), false);
    b.addRange("due_date_order", c.due, QStringLiteral("Due Date"), true);
    b.addRange("last_approve_date_order", c.lastApproved, QStringLiteral("Last Approved Date"), true);

    if (c.jobKind == common::regisFlag::Jbi || c.jobKind == common::regisFlag::Jbl)
        b.add(field("regis_flag").eq(c.jobKind), QStringLiteral(" Type :JB%1;").arg(c.jobKind));
    if (!c.batchNo.isEmpty())
        b.add(field("batch_no").eq(c.batchNo), QStringLiteral(" Batach No.: %1;").arg(c.batchNo));
    if (!c.sampleNo.isEmpty())
        b.add(field("sample_no").eq(c.sampleNo), QStringLiteral(" Sample No : %1;").arg(c.sampleNo));
    if (!c.sectionName.isEmpty())
        b.add(field("section").eq(c.sectionCode), QStringLiteral(" Section : %1;").arg(c.sectionName));
    if (!c.priority.isEmpty())
        b.add(field("piority").eq(c.priority), QStringLiteral(" Piority : %1;").arg(c.priority));
    // Name and id are both needed: a shown text without a chosen entry adds neither condition nor
    // words. Commodity and group follow the same rule.
    if (!c.analystName.isEmpty() && c.analystId)
        b.add(field("staff_id").eq(*c.analystId), QStringLiteral(" Analysts : %1;").arg(c.analystName));
    if (!c.commodityName.isEmpty() && c.commodityId)
        b.add(field("commodity_id").eq(*c.commodityId), QStringLiteral(" Commodity : %1;").arg(c.commodityName));
    if (!c.customerText.isEmpty()) {
        const ResolvedCustomer customer = resolveCustomer(db, c);
        // The empty list matches no row, so an unknown customer finds nothing instead of dropping
        // the criterion and listing every customer's samples.
        const Condition matches = customer.id ? field("customer_id").eq(*customer.id) : field("customer_id").in({});
        b.add(matches, QStringLiteral(" Customer : %1;").arg(customer.name));
    }
    if (!c.description.isEmpty())
        b.add(field("sample_description").like(pattern(c.description)),
              QStringLiteral(" Description : %1;").arg(c.description));
    if (!c.batchStatus.isEmpty())
        b.add(field("status").eq(workflow::StatusTextToCode(c.batchStatus)),
              QStringLiteral(" Batch Status : %1;").arg(c.batchStatus));
    if (!c.sampleStatus.isEmpty())
        b.add(field("sample_status").eq(workflow::StatusTextToCode(c.sampleStatus)),
              QStringLiteral(" Sample Status : %1;").arg(c.sampleStatus));
    if (!c.labIden.trimmed().isEmpty())
        b.add(field("lab_iden").like(pattern(c.labIden.trimmed())), QStringLiteral(" Lab Iden : %1;").arg(c.labIden));
    if (!c.groupName.isEmpty() && c.groupId)
        b.add(field("group_item_maintance_id").eq(*c.groupId), QStringLiteral(" Group Name : %1;").arg(c.groupName));
    // A job type without a job kind is ignored. kEveryShipmentType is not compared as a value: it
    // becomes a test for anything other than N/A.
    if (!c.jobKind.isEmpty() && !c.jobType.isEmpty()) {
        if (c.jobType == kEveryShipmentType)
            b.add(field("ma_sbs").ne(QStringLiteral("N/A")), QStringLiteral("Job Type : MA / SBS;"));
        else
            b.add(field("ma_sbs").eq(c.jobType), QStringLiteral("Job Type : %1;").arg(c.jobType));
    }
    if (!c.invoiceNo.trimmed().isEmpty())
        b.add(field("inv_no").like(pattern(c.invoiceNo.trimmed())),
              QStringLiteral(" Invoice No. : %1;").arg(c.invoiceNo));
    MonitoringBuild build = b.result();
    if (c.activeOnly) {
        // Cancelled and assignment-cancelled lines and detail lines drop out; no criteria text.
        const QVariantList cancelled{QStringLiteral("C"), QStringLiteral("CA")};
        // The null test keeps lines without a detail status: in SQL, NULL NOT IN a list is not
        // true, so those lines would otherwise drop out.
        const Condition active = !field("line_status").in(cancelled)
                                 && (field("detail_status").isNull() || !field("detail_status").in(cancelled));
        build.selection = build.selection.isAll() ? active : (build.selection && active);
    }
    return build;
}

reporting::BatchDocument MonitoringPrint(const MonitoringBuild& build, const QString& sampleCount)
{
    reporting::BatchDocument document;
    document.reportName = kMonitoringReport;
    document.selection = build.selection;
    // sampleCount is printed as passed and not counted again: "12" gives " Total Sample = 12 ".
    document.formulas = {
        {QStringLiteral("total_sample"), QStringLiteral(" Total Sample = ") + sampleCount + QStringLiteral(" ")},
        {QStringLiteral("periods"), QString(build.criteriaText).replace(QStringLiteral("\r\n"), QStringLiteral(" "))}};
    document.requireRecords = false;
    return document;
}

reporting::ReportFigures MonitoringReportFigures()
{
    return {kMonitoringReport, {}, {QStringLiteral("total_sample")}};
}

} // namespace pelmora::information
