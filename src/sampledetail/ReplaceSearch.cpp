#include "sampledetail/ReplaceSearch.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlConditions.h"

#include <QHash>

namespace pelmora::sampledetail {

namespace {

// The grid's columns of the item lines and of the detail lines; positions match.
const QString kItemColumns = QStringLiteral(
    "sr.batch_no, sr.receive_date, sr.due_date, sg.sample_no, sa.name AS samples, sg.sample_description, sg.lab_iden,"
    " sg.customer_reference, NULL AS group_id, NULL AS group_name, im.id AS item_id, im.code AS item_code, im.name AS item_name,"
    " sg.method_code, sg.method_detail, st.name AS analyst, sg.amount, sg.result, sg.unit, sg.commence_date, sg.result_date,"
    " cu.name AS cus_invioce_name, sr.cus_invoice_address, sr.customer_cert AS cus_cer_name, sr.customer_address AS cus_cer_address,"
    " sr.packaging_detail, sg.note, sr.id AS rid, sg.id AS gid, NULL AS did");
const QString kDetailColumns = QStringLiteral(
    "sr.batch_no, sr.receive_date, sr.due_date, sg.sample_no, sa.name, sg.sample_description, sg.lab_iden,"
    " sg.customer_reference, gm.id, gm.name, im.id, im.code, im.name,"
    " sd.method_code, sd.method_detail, st.name, sd.amount, sd.result, sd.unit, sd.commence_date, sd.result_date,"
    " cu.name, sr.cus_invoice_address, sr.customer_cert, sr.customer_address,"
    " sr.packaging_detail, sg.note, sr.id, sg.id, sd.id");

// The rows of each half, joined as a found row needs them; %1 is the half's criteria.
const QString kItemLines = QStringLiteral(
    " FROM sample_regis_group sg"
    " JOIN sample_regis sr ON sr.id = sg.sample_regis_id"
    " JOIN customer cu ON cu.id = sr.customer_id"
    " JOIN sample sa ON sa.id = sg.sample_id"
    " JOIN staff st ON st.id = sg.analysts_staff"
    " JOIN item_maintance im ON im.id = sg.item_maintance_id"
    " WHERE 1 = 1%1");
const QString kDetailLines = QStringLiteral(
    " FROM sample_regis_detail sd"
    " JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id"
    " JOIN sample_regis sr ON sr.id = sg.sample_regis_id"
    " JOIN customer cu ON cu.id = sr.customer_id"
    " JOIN sample sa ON sa.id = sg.sample_id"
    " JOIN group_item_maintance gm ON gm.id = sg.group_item_maintance_id"
    " JOIN staff st ON st.id = sd.analysts_staff"
    " JOIN item_maintance im ON im.id = sd.item_maintance_id"
    " WHERE 1 = 1%2");

// Every found row of both halves, each half narrowed further by %3.
const QString kFoundRows = QStringLiteral("SELECT ") + kItemColumns + kItemLines + QStringLiteral("%3 UNION ALL SELECT ")
                           + kDetailColumns + kDetailLines + QStringLiteral("%3");

// The grid's own order: jobs, then their lines, an item line before the detail lines of its group.
const QString kOwnOrder = QStringLiteral("x.rid, x.gid, coalesce(x.did, 0)");

// The order of each column that the grid can be sorted by.
const QHash<QString, QString>& sortExpressions()
{
    static const QHash<QString, QString> expressions = {
        {"batch_no", "x.batch_no"},
        {"receive_date", "x.receive_date"},
        {"due_date", "x.due_date"},
        {"sample_no", "x.sample_no"},
        {"sample_description", "lower(x.sample_description)"},
        {"customer_reference", "lower(x.customer_reference)"},
        {"item_code", "x.item_code"},
        {"item_name", "lower(x.item_name)"},
        {"method_code", "x.method_code"},
        {"method_detail", "lower(x.method_detail)"},
        {"cus_cer_name", "lower(x.cus_cer_name)"},
        {"packaging_detail", "lower(x.packaging_detail)"},
        {"note", "lower(x.note)"},
    };
    return expressions;
}

enum class Half { ItemLines, DetailLines };

// The criteria on the columns of one half. Both halves add them in one order, so that their
// placeholders name the same values; only the detail lines have a group.
db::SqlConditions criteriaOf(db::Database& db, const ReplaceCriteria& criteria, Half half)
{
    db::SqlConditions where(db);
    if (criteria.receivedFrom)
        where.add(QStringLiteral("sr.receive_date"), db::Compare::GreaterOrEqual, criteria.receivedFrom->startOfDay());
    if (criteria.receivedTo)
        where.add(QStringLiteral("sr.receive_date"), db::Compare::Less, criteria.receivedTo->addDays(1).startOfDay());
    where.add(QStringLiteral("sg.sample_no"), db::Compare::GreaterOrEqual, criteria.sampleFrom)
        .add(QStringLiteral("sg.sample_no"), db::Compare::LessOrEqual, criteria.sampleTo)
        .add(QStringLiteral("im.id"), db::Compare::Equal, criteria.itemId);
    if (half == Half::DetailLines)
        where.add(QStringLiteral("sg.group_item_maintance_id"), db::Compare::Equal, criteria.groupId);
    else if (criteria.groupId)
        where.addNothing();
    return where;
}

} // namespace

ReplaceSearch::ReplaceSearch(db::Database& db, ReplaceCriteria criteria, int jobsPerPage, int rowsPerPage)
    : m_db(db), m_criteria(std::move(criteria)), m_jobsPerPage(jobsPerPage), m_rowsPerPage(rowsPerPage)
{
}

bool ReplaceSearch::sortsBy(const QString& field)
{
    return sortExpressions().contains(field);
}

db::Query ReplaceSearch::prepared(const QString& sql) const
{
    const db::SqlConditions items = criteriaOf(m_db, m_criteria, Half::ItemLines);
    const db::SqlConditions details = criteriaOf(m_db, m_criteria, Half::DetailLines);
    db::Query q(m_db, sql.arg(items.andText(), details.andText()));
    items.bindTo(q);
    details.bindTo(q);
    return q;
}

ReplacePage ReplaceSearch::page(const ReplacePageRequest& request)
{
    if (request.sortField.isEmpty())
        return jobPage(request);
    if (!sortsBy(request.sortField))
        throw db::DbError(QStringLiteral("sort the replace list"), QStringLiteral("no column %1").arg(request.sortField));
    return sortedPage(request);
}

ReplacePage ReplaceSearch::jobPage(const ReplacePageRequest& request)
{
    // The page's jobs: the next ones by id that have a found row, each tested through its lines.
    const QList<qint64> ids = [&] {
        db::Query jobs = prepared(QStringLiteral(
            "SELECT j.id FROM sample_regis j WHERE j.id > :after"
            " AND (EXISTS (SELECT 1") + kItemLines + QStringLiteral(" AND sr.id = j.id)"
            " OR EXISTS (SELECT 1") + kDetailLines + QStringLiteral(" AND sr.id = j.id))"
            " ORDER BY j.id LIMIT :jobs"));
        jobs.bind(QStringLiteral(":after"), request.rowsRead > 0 ? request.lastJobId.value_or(0) : 0)
            .bind(QStringLiteral(":jobs"), m_jobsPerPage)
            .exec();
        QList<qint64> found;
        while (jobs.next())
            found.append(jobs.int64(0));
        return found;
    }();
    const db::BoundIdList pageJobs(QStringLiteral("job"), ids);
    db::Query rows = prepared(QStringLiteral("SELECT x.* FROM (") + kFoundRows.arg(QStringLiteral("%1"), QStringLiteral("%2"),
                                                                                      QStringLiteral(" AND sr.id IN ") + pageJobs.placeholders())
                              + QStringLiteral(") x ORDER BY ") + kOwnOrder);
    pageJobs.bindTo(rows);
    rows.exec();
    return {std::move(rows), ids.size() == m_jobsPerPage};
}

ReplacePage ReplaceSearch::sortedPage(const ReplacePageRequest& request)
{
    // Empty values sort below every value on both engines.
    const QString key = sortExpressions().value(request.sortField);
    const QString direction = request.descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    db::Query rows = prepared(QStringLiteral("SELECT x.* FROM (") + kFoundRows.arg(QStringLiteral("%1"), QStringLiteral("%2"), QString())
                              + QStringLiteral(") x ORDER BY CASE WHEN %1 IS NULL THEN 0 ELSE 1 END %2, %1 %2, ").arg(key, direction)
                              + kOwnOrder + QStringLiteral(" LIMIT :rows OFFSET :skip"));
    rows.bind(QStringLiteral(":rows"), m_rowsPerPage).bind(QStringLiteral(":skip"), request.rowsRead).exec();
    // Whether rows follow shows only when the next page comes back empty.
    return {std::move(rows), true};
}

QList<FoundLine> ReplaceSearch::foundLines()
{
    db::Query q = prepared(QStringLiteral("SELECT sr.id, sg.id, NULL") + kItemLines + QStringLiteral(" UNION ALL SELECT sr.id, sg.id, sd.id")
                           + kDetailLines);
    q.exec();
    QList<FoundLine> lines;
    while (q.next())
        lines << FoundLine{q.int64(0), q.int64(1), q.optInt64(2)};
    return lines;
}

} // namespace pelmora::sampledetail
