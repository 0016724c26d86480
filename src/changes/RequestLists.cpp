/*
 * Builds and runs the queries behind the request lists. Each public method picks a column set, a
 * view, a fixed state filter and a join plan, and run() adds the search conditions and the common
 * order, binds the values and executes. The two lists for deciding read the by_state views and
 * show a numbered sample, while the two lists of decided requests read the report views and show
 * the plain one. The caller receives the executed query and reads the rows from it.
 */
#include "changes/RequestLists.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlConditions.h"

namespace pelmora::changes {

namespace {

// What every request list reads of the line and its job.
const QString kLineColumns = QStringLiteral(
    "v.rec_order, v.receive_date, v.batch_no, v.sample_description, v.customer_reference, v.test_item, v.test_item_id,"
    " v.method_detail, v.result, v.unit, v.remarks, v.result_date, v.commence_date, v.due_date, v.due_over, v.from_to,"
    " v.Passed_by AS passed_by, v.piority, v.com_code, v.customer, v.flag, v.item_id, v.id, v.order_no, v.analysts_staff,"
    " v.reception_note, v.itemid, v.note_staff, v.note_agm, v.new_status, v.old_status, v.agm_approved_by");

// Neither this list nor the method list starts with a comma, so each caller puts one between it
// and the line columns.
const QString kResultColumns = QStringLiteral(
    " v.u_value_default, v.u_value, v.new_result, v.new_unit, v.new_lod, v.new_loq, v.new_commence_date, v.old_result,"
    " v.old_unit, v.old_lod, v.old_loq, v.old_commence_date, v.t_rull_id");

const QString kMethodColumns =
    QStringLiteral(" v.u_value, v.new_method, v.old_method, v.lm_status, v.lm_approved_by, v.t_method_id");

// A sample 26-00012 without a change number is shown as 26-00012-1.
const QString kNumberedSample =
    QStringLiteral("v.sample_no || '-' || CAST(coalesce(v.change_no, 1) AS varchar(20)) AS sample_no");
// The v. prefix makes this sort by the view's own sample_no, not by the numbered text selected
// under the same name.
const QString kOrder =
    QStringLiteral(" ORDER BY v.receive_date_t DESC, v.batch_no DESC, v.sample_no DESC, v.test_item");

// How a list's joins are planned: the views of requests in a state join each request to its line,
// job, names and item by key in the order they are written, which PostgreSQL would otherwise search
// for longer than it takes to read the few hundred requests that wait.
enum class JoinPlan { Searched, AsWritten };

// The filter is placed between ANDs without parentheses, so a filter containing OR would have to
// bring its own. Each placeholder in it needs an entry in values.
db::Query run(db::Database& db, const QString& select, const QString& view, const QString& filter,
              const RequestSearch& search, JoinPlan plan, const QList<std::pair<QString, QVariant>>& values = {})
{
    db::SqlConditions where(db);
    addSearchConditions(where, search);
    // The sample_no test drops rows with an empty sample number and also those with NULL, for
    // which the comparison is not true.
    db::Query q(db, QStringLiteral("SELECT %1 FROM %2 v WHERE v.sample_no <> '' AND %3%4%5")
                        .arg(select, view, filter, where.andText(), kOrder));
    if (plan == JoinPlan::AsWritten)
        q.planJoinsAsWritten();
    where.bindTo(q);
    for (const auto& [name, value] : values)
        q.bind(name, value);
    q.exec();
    return q;
}

} // namespace

db::Query RequestLists::resultRequests(const RequestSearch& search, DecisionTab tab) const
{
    return run(m_db, kLineColumns + QLatin1Char(',') + kResultColumns + QStringLiteral(", ") + kNumberedSample,
               QStringLiteral("view_t_rull_by_state"), QStringLiteral("v.new_status = :state"), search,
               JoinPlan::AsWritten, {{QStringLiteral(":state"), ResultTabStatus(tab)}});
}

db::Query RequestLists::methodRequests(const RequestSearch& search, MethodStage stage, DecisionTab tab) const
{
    const MethodRequestState state = MethodTabState(stage, tab).value_or(MethodRequestState{});
    QList<std::pair<QString, QVariant>> values{{QStringLiteral(":lm"), state.lmStatus}};
    QString filter = QStringLiteral("v.lm_status = :lm AND ");
    // The lab manager's Waiting tab gives 'WA' with new_status IS NULL; the final decider's gives
    // 'A' with new_status = 'WA'. The :state value is added only in the second form, where the
    // placeholder exists.
    if (state.newStatus.isEmpty()) {
        filter += QStringLiteral("v.new_status IS NULL");
    } else {
        filter += QStringLiteral("v.new_status = :state");
        values.append({QStringLiteral(":state"), state.newStatus});
    }
    return run(m_db, kLineColumns + QLatin1Char(',') + kMethodColumns + QStringLiteral(", ") + kNumberedSample,
               QStringLiteral("view_t_method_by_state"), filter, search, JoinPlan::AsWritten, values);
}

db::Query RequestLists::decidedResults(const RequestSearch& search) const
{
    // Cancelled requests ('C') are included. A NULL status does not satisfy <> and so stays out
    // without a test of its own.
    return run(m_db, kLineColumns + QLatin1Char(',') + kResultColumns + QStringLiteral(", v.sample_no"),
               QStringLiteral("view_t_rull_report"), QStringLiteral("v.new_status <> 'WA'"), search,
               JoinPlan::Searched);
}

db::Query RequestLists::decidedMethods(const RequestSearch& search) const
{
    // A request denied by the lab manager has new_status NULL and is therefore not in this list;
    // only a set new_status counts.
    return run(m_db, kLineColumns + QLatin1Char(',') + kMethodColumns + QStringLiteral(", v.sample_no"),
               QStringLiteral("view_t_method_report"),
               QStringLiteral("v.new_status IS NOT NULL AND v.new_status <> 'WA'"), search, JoinPlan::Searched);
}

} // namespace pelmora::changes
