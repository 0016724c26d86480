#include "tasks/TaskQuery.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "workflow/StatusWordSql.h"

#include <QHash>
#include <optional>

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
        for (const char* column : {"reception_note", "apply_detection", "apply_mrl",           "receive_date",
                                   "batch_no",       "sample_no",       "sample_description",  "customer_reference",
                                   "due_date",       "test_item",       "method_detail",       "mrl_value",
                                   "hq_loq_value",   "unit_value",      "detected_value",      "result",
                                   "unit",           "remarks",         "result_date",         "commence_date",
                                   "doc_amt",        "team_leader",     "approve_result_date", "piority",
                                   "com_code",       "customer",        "analysts_staff"})
            found.insert(QString::fromLatin1(column), QString::fromLatin1(column));
        found.insert(QStringLiteral("status"), workflow::StatusWordSql(QStringLiteral("status")));
        return found;
    }();
    return expressions;
}

const QString kTaskListColumns = QStringLiteral(
    "flag, item_id, id, regis_flag, job_batch_no, batch_no, receive_date, due_date, piority, customer,"
    " sample_no, sample_description, customer_reference, com_code, from_to, Passed_by AS passed_by,"
    " test_item_id, test_item, method_id, method_detail, analyst_id, analysts_staff, status, result, unit,"
    " result_date, commence_date, remarks, team_leader, approve_result_date, mrl_value, hq_loq_value, unit_value,"
    " detected_value, tmp_detected_value, apply_detection, apply_mrl, half_mrl, new_come, due_over, doc_amt,"
    " reception_note");

} // namespace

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

// One term of a task list's order: an expression over the columns of the task views and its
// direction (with where empty values go).
struct OrderTerm {
    QString expression;
    QString direction = {};
};

// The name of the value of the i-th term of an order (sort_1, ...).
QString sortKey(qsizetype i)
{
    return QStringLiteral("sort_%1").arg(i + 1);
}

// The ORDER BY list of task lines in the order given, over the values of the order and the keys:
// ties fall to the line.
QString lineOrder(const QList<OrderTerm>& order)
{
    QStringList sorted;
    for (qsizetype i = 0; i < order.size(); ++i)
        sorted << sortKey(i) + order.at(i).direction;
    sorted << QStringLiteral("key_flag") << QStringLiteral("key_id");
    return sorted.join(QStringLiteral(", "));
}

// The task lines of the two halves of the task view that the conditions of each half select
// (following "WHERE sample_no <> ''"), in the order given, ties falling to the line: their keys
// (key_flag, key_id), the values of the order (sort_1, ...) and the columns asked for (", a, b").
QString orderedLines(const QList<OrderTerm>& order, const QString& columns, const QString& groupLines,
                     const QString& detailLines)
{
    QStringList keys;
    for (qsizetype i = 0; i < order.size(); ++i)
        keys << order.at(i).expression + QStringLiteral(" AS ") + sortKey(i);
    return QStringLiteral(
               "SELECT flag AS key_flag, item_id AS key_id, %1%2 FROM view_scheduled_group_lines WHERE sample_no <> ''%3"
               " UNION ALL"
               " SELECT flag, item_id, %1%2 FROM view_scheduled_detail_lines WHERE sample_no <> ''%4"
               " ORDER BY %5")
        .arg(keys.join(QStringLiteral(", ")), columns, groupLines, detailLines, lineOrder(order));
}

// The keys of a page of the task lines that the conditions find, in the order given (the values
// taken bound by bindPageKeys).
QString pageKeys(const db::SqlConditions& where, const QList<OrderTerm>& order)
{
    return orderedLines(order, {}, where.andText(), where.andText()) + QStringLiteral(" LIMIT :rows OFFSET :skip");
}

void bindPageKeys(db::Query& query, const db::SqlConditions& where, int rows, int rowsRead)
{
    where.bindTo(query);
    query.bind(QStringLiteral(":rows"), rows).bind(QStringLiteral(":skip"), rowsRead);
}

// The keys of a page of task lines: item lines and detail lines by id.
struct LineKeys {
    QList<qint64> groupLines;
    QList<qint64> detailLines;

    qsizetype size() const { return groupLines.size() + detailLines.size(); }
};

// The keys of a page of the task lines that the conditions find, in the order given.
LineKeys keysOfPage(db::Database& db, const db::SqlConditions& where, const QList<OrderTerm>& order, int rows,
                    int rowsRead)
{
    LineKeys found;
    db::Query keys(db, pageKeys(where, order));
    bindPageKeys(keys, where, rows, rowsRead);
    keys.exec();
    while (keys.next())
        (keys.text(0) == QLatin1String("g") ? found.groupLines : found.detailLines).append(keys.int64(1));
    return found;
}

// The lines of the keys read whole, in the order given, executed.
db::Query linesOfKeys(db::Database& db, const LineKeys& lines, const QList<OrderTerm>& order, const QString& columns)
{
    const db::BoundIdList groupKeys(db.dialect(), QStringLiteral("g"), lines.groupLines);
    const db::BoundIdList detailKeys(db.dialect(), QStringLiteral("d"), lines.detailLines);
    db::Query q(db, orderedLines(order, QStringLiteral(", ") + columns,
                                 QStringLiteral(" AND item_id IN ") + groupKeys.placeholders(),
                                 QStringLiteral(" AND item_id IN ") + detailKeys.placeholders()));
    groupKeys.bindTo(q);
    detailKeys.bindTo(q);
    q.exec();
    return q;
}

// A page of the task lines that the conditions find, executed by one statement: the keys of the
// lines found are ordered and the page kept, then the page's lines are read whole by their keys,
// so that a page costs the order of the keys and its own rows. The lines are read through the views
// that look up each line's names on their own: joined to the page's keys they add only the line's
// own tables, which PostgreSQL reaches from the keys by their primary keys in a plan made quickly.
db::Query pageOfLines(db::Database& db, const db::SqlConditions& where, const QList<OrderTerm>& order,
                      const QString& columns, int rows, int rowsRead)
{
    QStringList values{QStringLiteral("key_flag"), QStringLiteral("key_id")};
    for (qsizetype i = 0; i < order.size(); ++i)
        values << sortKey(i);
    db::Query q(
        db,
        QStringLiteral(
            "WITH page AS (%1)"
            " SELECT %2, %3 FROM page JOIN view_scheduled_group_lines_by_key ON item_id = key_id WHERE key_flag = 'g'"
            " UNION ALL"
            " SELECT %2, %3 FROM page JOIN view_scheduled_detail_lines_by_key ON item_id = key_id WHERE key_flag = 'd'"
            " ORDER BY %4")
            .arg(pageKeys(where, order), values.join(QStringLiteral(", ")), columns, lineOrder(order)));
    bindPageKeys(q, where, rows, rowsRead);
    q.exec();
    return q;
}

const QList<OrderTerm> kTaskListOrder = {{QStringLiteral("rec_order"), QStringLiteral(" DESC")},
                                         {QStringLiteral("batch_no"), QStringLiteral(" DESC")},
                                         {QStringLiteral("sample_no"), QStringLiteral(" DESC")},
                                         {QStringLiteral("test_item")}};

// A page of the task list: its rows after those read.
struct PageSpan {
    int rows;
    int rowsRead;
};

// The lines of the task list that the conditions find, in the order given: a page of them, or all.
db::Query taskListIn(db::Database& db, const db::SqlConditions& where, const QList<OrderTerm>& order,
                     std::optional<PageSpan> page)
{
    if (page)
        return pageOfLines(db, where, order, kTaskListColumns, page->rows, page->rowsRead);
    db::Query q(db, orderedLines(order, QStringLiteral(", ") + kTaskListColumns, where.andText(), where.andText()));
    where.bindTo(q);
    q.exec();
    return q;
}

} // namespace

const db::ListDeclaration& TaskQuery::declaration() const
{
    static const db::ListDeclaration declared = [] {
        db::ListDeclaration list;
        for (auto column = listSortExpressions().cbegin(); column != listSortExpressions().cend(); ++column)
            list.orders.append({column.key(), db::PageContinuation::Offset});
        list.identity = {QStringLiteral("flag"), QStringLiteral("item_id")};
        return list;
    }();
    return declared;
}

db::ListPage TaskQuery::page(const db::PageRequest& request)
{
    const PageSpan span{m_rowsPerPage, request.rowsRead};
    if (request.sortField.isEmpty())
        return {taskListIn(m_db, conditions(), kTaskListOrder, span), true, m_rowsPerPage};
    if (!declaration().order(request.sortField))
        throw db::DbError(QStringLiteral("sort the task list"), QStringLiteral("no column %1").arg(request.sortField));
    QList<OrderTerm> order{
        {listSortExpressions().value(request.sortField), m_db.dialect().directionEmptyLowest(request.descending)}};
    if (request.sortField != QLatin1String("sample_no"))
        order.append({QStringLiteral("sample_no")});
    return {taskListIn(m_db, conditions(), order, span), true, m_rowsPerPage};
}

db::Query TaskQuery::wholeTaskList() const
{
    return taskListIn(m_db, conditions(), kTaskListOrder, std::nullopt);
}

qint64 TaskQuery::count()
{
    const db::SqlConditions where = conditions();
    // Counted over a union of bare rows: SQLite then reads each half as a statement whose rows name
    // no column, and leaves out every outer join that the conditions do not name, as PostgreSQL
    // does (a count over a half directly would walk all the half's joins).
    db::Query q(
        m_db,
        QStringLiteral("SELECT count(*) FROM (SELECT 1 AS line FROM view_scheduled_group_lines WHERE sample_no <> ''%1"
                       " UNION ALL SELECT 1 FROM view_scheduled_detail_lines WHERE sample_no <> ''%1) lines")
            .arg(where.andText()));
    where.bindTo(q);
    return q.exec().scalar().value_or(0).toLongLong();
}

namespace {

// The grid orders its keys among the lines of the newest jobs first: its order starts with the
// batch number, the same on every line of a job and unique among the jobs of a kind (the one kind
// that a search names), so that when the lines found in the newest jobs fill the grid, no line of
// an older job is in it. At most this many jobs are taken: a search that finds most lines fills
// the grid from a few hundred jobs, and one that finds fewer orders the keys of every line found.
constexpr int kGridNewestJobs = 1000;

// The newest jobs of a kind: their batch numbers (from the oldest of them to the newest), the
// lowest id of their rows of sample_regis_group (none when they have none), and whether they are
// all the jobs of the kind; none when there is no job.
struct NewestJobs {
    QString oldest;
    QString newest;
    QVariant firstLine;
    bool everyJob = false;
};

std::optional<NewestJobs> newestJobs(db::Database& db, const QString& regisFlag)
{
    db::Query jobs(
        db,
        QStringLiteral(
            "WITH newest AS (SELECT id, batch_no FROM sample_regis WHERE regis_flag = :kind ORDER BY batch_no DESC LIMIT :jobs)"
            " SELECT min(batch_no), max(batch_no), count(*),"
            " (SELECT min(g.id) FROM sample_regis_group g WHERE g.sample_regis_id IN (SELECT id FROM newest))"
            " FROM newest"));
    jobs.bind(QStringLiteral(":kind"), regisFlag).bind(QStringLiteral(":jobs"), kGridNewestJobs).exec();
    if (!jobs.next() || jobs.int64(2) == 0)
        return std::nullopt;
    return NewestJobs{.oldest = jobs.text(0),
                      .newest = jobs.text(1),
                      .firstLine = jobs.value(3),
                      .everyJob = jobs.int64(2) < kGridNewestJobs};
}

} // namespace

db::Query TaskQuery::taskGrid(bool catalogueLimits) const
{
    const db::SqlConditions where = conditions();
    const QString limits = catalogueLimits ? QStringLiteral("m_mdl AS mdl, m_loq AS loq, m_u_value AS u_value")
                                           : QStringLiteral("mdl, loq, u_value");
    const QList<OrderTerm> order = {{QStringLiteral("batch_no"), QStringLiteral(" DESC")},
                                    {QStringLiteral("sample_no"), QStringLiteral(" DESC")},
                                    {QStringLiteral("test_item")}};
    LineKeys keys;
    if (const std::optional<NewestJobs> jobs = newestJobs(m_db, m_filter.regisFlag)) {
        // Both ends of their batch numbers are bound, so that SQLite reaches their lines through
        // the jobs' index on either half of the task view; so is the lowest id of their rows of
        // sample_regis_group (every line of theirs is one or a detail line under one), so that
        // PostgreSQL reads that table from there and not whole.
        db::SqlConditions ofNewestJobs = where;
        ofNewestJobs.add(QStringLiteral("job_batch_no"), db::Compare::GreaterOrEqual, jobs->oldest)
            .add(QStringLiteral("job_batch_no"), db::Compare::LessOrEqual, jobs->newest)
            .add(QStringLiteral("sample_regis_group_id"), db::Compare::GreaterOrEqual, jobs->firstLine);
        keys = keysOfPage(m_db, ofNewestJobs, order, kTaskGridLimit, 0);
        if (keys.size() < kTaskGridLimit && !jobs->everyJob)
            keys = keysOfPage(m_db, where, order, kTaskGridLimit, 0);
    }
    return linesOfKeys(
        m_db, keys, order,
        QStringLiteral(
            "flag, item_id, id, regis_flag, job_batch_no, batch_no, receive_date, due_date, piority, customer, reception_note,"
            " sample_no, sample_description, customer_reference, com_code, test_item_id, test_item, method_id, method_detail,"
            " analyst_id, analysts_staff, status, result, unit, result_date, commence_date, remarks, team_leader, approve_result_date,"
            " mrl_value, hq_loq_value, unit_value, detected_value, tmp_detected_value, apply_detection, apply_mrl, half_mrl,"
            " new_come, due_over, doc_amt, ")
            + limits);
}

} // namespace pelmora::tasks
