#include "tasks/JobAssignmentPrint.h"

#include "common/DateTexts.h"

namespace pelmora::tasks::JobAssignmentPrint {

using reporting::Condition;
using reporting::Selection;

namespace {

QString field(const char* column)
{
    return QStringLiteral("view_scheduled_report.") + QLatin1String(column);
}

} // namespace

Condition selection(const TaskFilter& filter)
{
    Condition condition;
    const auto period = Selection::field(field("period"));
    if (filter.receivedFrom && filter.receivedTo)
        condition = condition && period.betweenDays(*filter.receivedFrom, *filter.receivedTo);
    else if (filter.receivedFrom)
        condition = condition && period.ge(*filter.receivedFrom);
    else if (filter.receivedTo)
        condition = condition && period.lt(filter.receivedTo->addDays(1));

    const auto status = Selection::field(field("status"));
    if (filter.statuses.size() == 1)
        condition = condition && status.eq(filter.statuses.first());
    else
        condition = condition && status.in(QVariantList(filter.statuses.cbegin(), filter.statuses.cend()));

    if (!filter.batchNo.isEmpty())
        condition = condition && Selection::field(field("job_batch_no")).eq(filter.batchNo);
    if (!filter.sampleNo.isEmpty())
        condition = condition && Selection::field(field("sample_no")).eq(filter.sampleNo);
    if (filter.jobType) {
        const auto jobType = Selection::field(field("ma_sbs"));
        condition =
            condition
            && (*filter.jobType == kShipmentJobTypes ? jobType.ne(QStringLiteral("N/A")) : jobType.eq(*filter.jobType));
    }
    if (filter.analyst)
        condition = condition && Selection::field(field("analyst_id")).eq(filter.analyst->staffId);
    return condition && Selection::field(field("regis_flag")).eq(filter.regisFlag);
}

QString periods(const std::optional<QDate>& from, const std::optional<QDate>& to)
{
    const QString none = QStringLiteral("N/A");
    if (from && to)
        return common::ScreenDate(*from) + QStringLiteral(" To ") + common::ScreenDate(*to);
    if (from)
        return common::ScreenDate(*from) + QStringLiteral(" To ") + none + QLatin1Char(' ');
    if (to)
        return none + QStringLiteral(" To ") + common::ScreenDate(*to);
    return none + QStringLiteral(" To ") + none + QLatin1Char(' ');
}

reporting::BatchDocument document(const TaskFilter& filter, const QString& analystText, const QString& jobTypeText)
{
    return {kReportName,
            selection(filter),
            {{QStringLiteral("periods"), periods(filter.receivedFrom, filter.receivedTo)},
             {QStringLiteral("analysts"), analystText},
             {QStringLiteral("jobtype"), jobTypeText}}};
}

} // namespace pelmora::tasks::JobAssignmentPrint
