#include "changes/ChangeRequestLists.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/SqlConditions.h"

namespace pelmora::changes {

namespace {

// The line columns that every list reads, as the view v gives them.
const QString kLineColumns = QStringLiteral(
    "v.rec_order, v.receive_date, v.batch_no, v.sample_description, v.customer_reference, v.test_item, v.test_item_id,"
    " v.result, v.unit, v.result_date, v.piority, v.due_date, v.due_over, v.from_to, v.Passed_by AS passed_by, v.mdl,"
    " v.u_value, v.customer, v.flag, v.item_id, v.id, v.order_no, v.commence_date, v.com_code, v.analysts_staff,"
    " v.reception_note, v.status AS line_status");

// The columns of an Approved line: those its grid shows and keeps (the first chemist, read by key
// for every line, is not among them). The analyst's name is joined to the page (analysts_staff),
// not read by key for each of its thousands of lines.
const QString kApprovedLineColumns = QStringLiteral(
    "v.rec_order, v.receive_date, v.batch_no, v.sample_no, v.sample_description, v.customer_reference, v.test_item,"
    " v.test_item_id, v.due_date, v.result, v.unit, v.mdl, v.loq, v.u_value, v.commence_date, v.method_id, v.method_detail,"
    " v.remarks, v.result_date, v.piority, v.com_code, v.customer, v.status, v.analyst_id, v.flag, v.item_id, v.id");

// The lines that the Approved list shows: approved and finished.
const QString kApprovedStatus = QStringLiteral(" AND v.status IN ('A', 'F')");

// The status condition of a tab and request kind.
QString statusCondition(const ChangeCriteria& criteria)
{
    const bool results = criteria.kind == RequestKind::Result;
    switch (criteria.tab) {
    case ChangeTab::Approved:
        return kApprovedStatus;
    case ChangeTab::Waiting:
        // The lines marked by a request are found through the status index; only they are
        // looked up for their request counters.
        return results
                   ? QStringLiteral(" AND v.status IN ('CR', 'CM')"
                                    " AND (v.status = 'CR' OR (v.status = 'CM' AND coalesce(v.change_rull, 0) > 0))"
                                    " AND v.from_edit_result = 'Y'")
                   : QStringLiteral(" AND v.status IN ('CR', 'CM')"
                                    " AND (v.status = 'CM' OR (v.status = 'CR' AND coalesce(v.change_method, 0) > 0))"
                                    " AND v.from_edit_result = 'Y'");
    case ChangeTab::NotApproved:
        return results ? QStringLiteral(" AND v.new_status = 'NA'")
                       : QStringLiteral(" AND (v.lm_status = 'NA' OR v.new_status = 'NA')");
    }
    return {};
}

enum class Half { ItemLines, DetailLines };

// The approved and finished lines of one half of the lines, from FROM on, walked job by job in the
// order of the jobs' receive dates (j, through its index), each job's lines found through the line
// tables' indexes by job. The CROSS JOIN keeps the jobs as the outer loop on SQLite, whose planner
// would otherwise walk every approved detail line through the status index; PostgreSQL plans it as
// the inner join it is.
QString approvedLines(Half half, const db::SqlConditions& where)
{
    return QStringLiteral(" FROM sample_regis j CROSS JOIN %1 v WHERE v.id = j.id AND v.sample_no <> ''%2%3")
        .arg(half == Half::ItemLines ? QStringLiteral("view_change_group_lines")
                                     : QStringLiteral("view_change_detail_lines"),
             where.andText(), kApprovedStatus);
}

db::SqlConditions conditions(db::Database& db, const ChangeCriteria& criteria)
{
    db::SqlConditions where(db);
    addSearchConditions(where, criteria);
    return where;
}

QString statement(const ChangeCriteria& criteria, const QString& where)
{
    const bool results = criteria.kind == RequestKind::Result;
    const QString conditions = where + statusCondition(criteria);
    switch (criteria.tab) {
    case ChangeTab::Approved: // read in pages: ApprovedLineSearch
        break;
    case ChangeTab::Waiting:
        return QStringLiteral(
                   "SELECT %1, v.sample_no || '-' || CAST(coalesce(%2, 1) AS varchar(20)) AS sample_no, v.method_id, v.method_detail,"
                   " v.loq, v.remarks, v.status, v.from_edit_result"
                   " FROM view_chang_request_report v WHERE v.sample_no <> ''%3"
                   " ORDER BY v.rec_order DESC, v.batch_no DESC, v.sample_no DESC, v.test_item")
            .arg(kLineColumns, results ? QStringLiteral("v.change_rull") : QStringLiteral("v.change_method"),
                 conditions);
    case ChangeTab::NotApproved:
        if (results)
            return QStringLiteral(
                       "SELECT %1, v.sample_no || '-' || CAST(v.change_no AS varchar(20)) AS sample_no, v.method_id, v.method_detail,"
                       " v.new_loq AS loq, coalesce(v.note_agm, v.note_staff) AS remarks, v.new_status AS status, v.t_rull_id AS request_id"
                       " FROM view_t_rull_report v WHERE v.sample_no <> ''%2"
                       " ORDER BY v.receive_date DESC, v.batch_no DESC, v.sample_no DESC, v.change_no, v.test_item")
                .arg(kLineColumns, conditions);
        return QStringLiteral(
                   "SELECT %1, v.sample_no || '-' || CAST(v.change_no AS varchar(20)) AS sample_no, v.new_method AS method_id,"
                   " (SELECT me.name FROM method me WHERE me.id = v.new_method) AS method_detail, v.loq_default AS loq,"
                   " coalesce(v.note_agm, v.note_staff) AS remarks, coalesce(v.new_status, v.lm_status) AS status, v.t_method_id AS request_id"
                   " FROM view_t_method_report v WHERE v.sample_no <> ''%2"
                   " ORDER BY v.receive_date DESC, v.batch_no DESC, v.sample_no DESC, v.change_no, v.test_item")
            .arg(kLineColumns, conditions);
    }
    return {};
}

} // namespace

db::Query ChangeRequestLists::rows(const ChangeCriteria& criteria) const
{
    if (criteria.tab == ChangeTab::Approved)
        throw db::DbError(QStringLiteral("list the approved lines"),
                          QStringLiteral("the approved lines are read in pages"));
    const db::SqlConditions where = conditions(m_db, criteria);
    db::Query q(m_db, statement(criteria, where.andText()));
    where.bindTo(q);
    q.exec();
    return q;
}

ApprovedLineSearch::ApprovedLineSearch(db::Database& db, ChangeCriteria criteria, int linesPerPage)
    : m_db(db), m_criteria(std::move(criteria)), m_linesPerPage(linesPerPage)
{
    m_criteria.tab = ChangeTab::Approved;
}

const db::ListDeclaration& ApprovedLineSearch::declaration() const
{
    static const db::ListDeclaration declared{
        .orders = {},
        .ownOrder = {QStringLiteral("rec_order"), db::PageContinuation::Keyset},
        .keyFields = {QStringLiteral("rec_order")},
        .identity = {QStringLiteral("flag"), QStringLiteral("item_id")},
    };
    return declared;
}

db::ListPage ApprovedLineSearch::page(const db::PageRequest& request)
{
    if (!request.sortField.isEmpty() && request.sortField != declaration().ownOrder.field)
        throw db::DbError(QStringLiteral("list the approved lines"),
                          QStringLiteral("no order by %1").arg(request.sortField));
    const int left = kApprovedLineLimit - request.rowsRead;
    // The page that reached the cap cannot tell that it did, so one more is asked for: it runs no
    // statement. Bound by no first day, that statement is planned as the whole list, and PostgreSQL
    // compiled such a plan (about a second) before its LIMIT 0 stopped it.
    if (left <= 0)
        return {};
    // The page continues before the receive day of the last line read.
    const QDate before = db::Query::toDate(request.lastRow.value(QStringLiteral("rec_order")));
    db::SqlConditions where = conditions(m_db, m_criteria);

    // The first receive day of the page: the newer of the days by which either half holds
    // linesPerPage lines (the detail lines looked for only from the item lines' day on), so that the
    // page holds at least about linesPerPage lines and reads every line of its days, before
    // `before`. Fewer lines left: the page reads them all.
    QDate firstDay;
    const int linesPerPage = request.rest ? left : qMin(m_linesPerPage, left);
    for (const Half half : {Half::ItemLines, Half::DetailLines}) {
        db::SqlConditions older = where;
        if (before.isValid())
            older.add(QStringLiteral("j.receive_date"), db::Compare::Less, before);
        if (firstDay.isValid())
            older.add(QStringLiteral("j.receive_date"), db::Compare::GreaterOrEqual, firstDay);
        // The newest lines read job by job in a subquery of their own: SQLite then walks the jobs'
        // index from the newest and stops after them.
        db::Query probe(
            m_db,
            QStringLiteral("SELECT p.receive_date FROM (SELECT v.receive_date") + approvedLines(half, older)
                + QStringLiteral(
                    " ORDER BY j.receive_date DESC LIMIT :lines) p ORDER BY p.receive_date DESC LIMIT 1 OFFSET :skip"));
        older.bindTo(probe);
        probe.bind(QStringLiteral(":lines"), linesPerPage).bind(QStringLiteral(":skip"), linesPerPage - 1);
        if (const std::optional<QVariant> day = probe.scalar())
            firstDay = db::Query::toDate(*day);
    }
    // The page's days bound both the jobs walked and the lines' own jobs, so that either engine
    // reads the lines of those days alone.
    for (const QString& column : {QStringLiteral("j.receive_date"), QStringLiteral("v.receive_date")}) {
        if (before.isValid())
            where.add(column, db::Compare::Less, before);
        if (firstDay.isValid())
            where.add(column, db::Compare::GreaterOrEqual, firstDay);
    }
    const QString columns = QStringLiteral("SELECT ") + kApprovedLineColumns;
    db::Query rows(
        m_db, QStringLiteral("SELECT x.*, an.name AS analysts_staff FROM (") + columns
                  + approvedLines(Half::ItemLines, where) + QStringLiteral(" UNION ALL ") + columns
                  + approvedLines(Half::DetailLines, where)
                  + QStringLiteral(
                      ") x LEFT JOIN staff an ON an.id = x.analyst_id"
                      " ORDER BY x.rec_order DESC, x.batch_no DESC, x.sample_no DESC, x.test_item, x.flag, x.item_id"
                      " LIMIT :limit"));
    where.bindTo(rows);
    rows.bind(QStringLiteral(":limit"), left).exec();
    return {.rows = std::move(rows), .more = firstDay.isValid(), .size = 0};
}

qint64 ApprovedLineSearch::count()
{
    const db::SqlConditions where = conditions(m_db, m_criteria);
    db::Query q(m_db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM view_change_lines v WHERE v.sample_no <> ''")
                          + where.andText() + statusCondition(m_criteria) + QStringLiteral(" LIMIT :limit) lines"));
    where.bindTo(q);
    q.bind(QStringLiteral(":limit"), kApprovedLineLimit);
    return q.exec().scalar().value_or(0).toLongLong();
}

} // namespace pelmora::changes
