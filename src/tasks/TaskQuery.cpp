#include "tasks/TaskQuery.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "workflow/StatusWordSql.h"

#include <QHash>

namespace pelmora::tasks {

namespace {

QVariantList variants(const QStringList& texts)
{
    QVariantList values;
    for (const QString& text : texts)
        values.append(text);
    return values;
}

// The order of each sortable column of the task list. A plain column lets SQLite merge the view's
// two branches, each read in the order of its index, and stop after the page.
const QHash<QString, QString>& listSortExpressions()
{
    static const QHash<QString, QString> expressions = [] {
        QHash<QString, QString> found;
        for (const char* column : {"reception_note", "apply_detection", "apply_mrl", "receive_date", "batch_no", "sample_no",
                                   "sample_description", "customer_reference", "due_date", "test_item", "method_detail",
                                   "mrl_value", "hq_loq_value", "unit_value", "detected_value", "result", "unit", "remarks",
                                   "result_date", "commence_date", "doc_amt", "team_leader", "approve_result_date", "piority",
                                   "com_code", "customer", "analysts_staff"})
            found.insert(QString::fromLatin1(column), QString::fromLatin1(column));
        found.insert(QStringLiteral("status"), workflow::StatusWordSql(QStringLiteral("status")));
        return found;
    }();
    return expressions;
}

const QString kTaskListColumns = QStringLiteral(
    "SELECT flag, item_id, id, regis_flag, job_batch_no, batch_no, receive_date, due_date, piority, customer,"
    " sample_no, sample_description, customer_reference, com_code, from_to, Passed_by AS passed_by,"
    " test_item_id, test_item, method_id, method_detail, analyst_id, analysts_staff, status, result, unit,"
    " result_date, commence_date, remarks, team_leader, approve_result_date, mrl_value, hq_loq_value, unit_value,"
    " detected_value, tmp_detected_value, apply_detection, apply_mrl, half_mrl, new_come, due_over, doc_amt,"
    " reception_note"
    " FROM view_scheduled_report2 WHERE sample_no <> ''");

} // namespace

bool TaskQuery::listSortsBy(const QString& field)
{
    return listSortExpressions().contains(field);
}

db::SqlConditions TaskQuery::conditions() const
{
    using db::Compare;
    db::SqlConditions where(m_db);
    // Whole days, bound as dates: a job received at any time of the last day is in, and a receive
    // date stored without its time compares as that day's start.
    if (m_filter.receivedFrom)
        where.add(QStringLiteral("receive_date"), Compare::GreaterOrEqual, *m_filter.receivedFrom);
    if (m_filter.receivedTo)
        where.add(QStringLiteral("receive_date"), Compare::Less, m_filter.receivedTo->addDays(1));
    where.add(QStringLiteral("test_item_id"), Compare::Equal, m_filter.itemId);
    where.add(QStringLiteral("method_id"), Compare::Equal, m_filter.methodId);
    where.add(QStringLiteral("job_batch_no"), Compare::Equal, m_filter.batchNo);
    where.add(QStringLiteral("sample_no"), Compare::Equal, m_filter.sampleNo);
    if (m_filter.jobType) {
        if (*m_filter.jobType == kShipmentJobTypes)
            where.add(QStringLiteral("ma_sbs"), Compare::NotEqual, QStringLiteral("N/A"));
        else
            where.addIn(QStringLiteral("ma_sbs"), {*m_filter.jobType});
    }
    if (m_filter.analyst)
        where.add(QStringLiteral("analyst_id"), Compare::Equal, m_filter.analyst->staffId);
    where.add(QStringLiteral("analysts_staff"), Compare::Like, m_filter.analystPattern)
        .add(QStringLiteral("test_item"), Compare::Like, m_filter.itemPattern)
        .add(QStringLiteral("method_detail"), Compare::Like, m_filter.methodPattern);
    where.addIn(QStringLiteral("regis_flag"), {m_filter.regisFlag});
    where.addIn(QStringLiteral("status"), variants(m_filter.statuses));
    return where;
}

namespace {
const QString kTaskListOrder = QStringLiteral("rec_order DESC, batch_no DESC, sample_no DESC, test_item");
}

db::Query TaskQuery::taskList(const TaskListPage& page) const
{
    if (page.sortField.isEmpty())
        return taskListIn(kTaskListOrder, page);
    if (!listSortsBy(page.sortField))
        throw db::DbError(QStringLiteral("sort the task list"), QStringLiteral("no column %1").arg(page.sortField));
    // Empty values sort below every value: SQLite's own order, PostgreSQL's when told.
    const bool postgres = m_db.dialect().isPostgres();
    const QString direction = page.descending ? QStringLiteral(" DESC") : QString();
    const QString nulls = !postgres ? QString() : page.descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
    return taskListIn(listSortExpressions().value(page.sortField) + direction + nulls + QStringLiteral(", sample_no"), page);
}

db::Query TaskQuery::wholeTaskList() const
{
    return taskListIn(kTaskListOrder, std::nullopt);
}

db::Query TaskQuery::taskListIn(const QString& order, const std::optional<TaskListPage>& page) const
{
    const db::SqlConditions where = conditions();
    db::Query q(m_db, kTaskListColumns + where.andText() + QStringLiteral(" ORDER BY ") + order + QStringLiteral(", flag, item_id")
                          + (page ? QStringLiteral(" LIMIT :rows OFFSET :skip") : QString()));
    where.bindTo(q);
    if (page)
        q.bind(QStringLiteral(":rows"), page->rows).bind(QStringLiteral(":skip"), page->rowsRead);
    q.exec();
    return q;
}

qint64 TaskQuery::taskListCount() const
{
    const db::SqlConditions where = conditions();
    db::Query q(m_db, QStringLiteral("SELECT count(*) FROM view_scheduled_report2 WHERE sample_no <> ''") + where.andText());
    where.bindTo(q);
    return q.exec().scalar().value_or(0).toLongLong();
}

db::Query TaskQuery::taskGrid(bool catalogueLimits) const
{
    const db::SqlConditions where = conditions();
    const QString limits = catalogueLimits ? QStringLiteral("m_mdl AS mdl, m_loq AS loq, m_u_value AS u_value")
                                           : QStringLiteral("mdl, loq, u_value");
    db::Query q(m_db, QStringLiteral(
        "SELECT flag, item_id, id, regis_flag, job_batch_no, batch_no, receive_date, due_date, piority, customer, reception_note,"
        " sample_no, sample_description, customer_reference, com_code, test_item_id, test_item, method_id, method_detail,"
        " analyst_id, analysts_staff, status, result, unit, result_date, commence_date, remarks, team_leader, approve_result_date,"
        " mrl_value, hq_loq_value, unit_value, detected_value, tmp_detected_value, apply_detection, apply_mrl, half_mrl,"
        " new_come, due_over, doc_amt, %1"
        " FROM view_scheduled_table WHERE sample_no <> ''%2"
        " ORDER BY batch_no DESC, sample_no DESC, test_item LIMIT %3").arg(limits, where.andText()).arg(kTaskGridLimit));
    where.bindTo(q);
    q.exec();
    return q;
}

} // namespace pelmora::tasks
