#include "sampledetail/ReplaceSearch.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlConditions.h"

#include <QHash>
#include <array>

namespace pelmora::sampledetail {

namespace {

// The table that holds the value a column sorts by: a page in that order walks the table through
// the column's index and reaches the lines from there.
enum class SortSource { Job, Sample, Line, Item };

// One half of the search (the item lines or the detail lines).
struct HalfTables {
    QString columns;                  // the grid's columns; positions match between the halves
    QString joins;                    // how the tables join
    QString line;                     // alias of the half's own line table
    QString ties;                     // the grid's own order after the job
    std::array<QStringList, 4> walks; // the tables from each sort source to the rest, by SortSource
};

const QHash<QString, QString>& tablesByAlias()
{
    static const QHash<QString, QString> tables = {
        {"sr", "sample_regis sr"},
        {"sg", "sample_regis_group sg"},
        {"sd", "sample_regis_detail sd"},
        {"cu", "customer cu"},
        {"sa", "sample sa"},
        {"gm", "group_item_maintance gm"},
        {"st", "staff st"},
        {"im", "item_maintance im"},
    };
    return tables;
}

const HalfTables kItemHalf{
    QStringLiteral(
        "sr.batch_no, sr.receive_date, sr.due_date, sg.sample_no, sa.name AS samples, sg.sample_description, sg.lab_iden,"
        " sg.customer_reference, CAST(NULL AS integer) AS group_id, NULL AS group_name, im.id AS item_id, im.code AS item_code,"
        " im.name AS item_name, sg.method_code, sg.method_detail, st.name AS analyst, sg.amount, sg.result, sg.unit, sg.commence_date,"
        " sg.result_date, cu.name AS cus_invioce_name, sr.cus_invoice_address, sr.customer_cert AS cus_cer_name,"
        " sr.customer_address AS cus_cer_address, sr.packaging_detail, sg.note, sr.id AS rid, sg.id AS gid, CAST(NULL AS integer) AS did"),
    QStringLiteral(
        "sr.id = sg.sample_regis_id AND cu.id = sr.customer_id AND sa.id = sg.sample_id AND st.id = sg.analysts_staff"
        " AND im.id = sg.item_maintance_id"),
    QStringLiteral("sg"),
    QStringLiteral("sg.id"),
    {QStringList{"sr", "sg", "cu", "sa", "st", "im"}, QStringList{"sg", "sr", "cu", "sa", "st", "im"},
     QStringList{"sg", "sr", "cu", "sa", "st", "im"}, QStringList{"im", "sg", "sr", "cu", "sa", "st"}},
};
const HalfTables kDetailHalf{
    QStringLiteral(
        "sr.batch_no, sr.receive_date, sr.due_date, sg.sample_no, sa.name, sg.sample_description, sg.lab_iden,"
        " sg.customer_reference, gm.id, gm.name, im.id, im.code, im.name,"
        " sd.method_code, sd.method_detail, st.name, sd.amount, sd.result, sd.unit, sd.commence_date, sd.result_date,"
        " cu.name, sr.cus_invoice_address, sr.customer_cert, sr.customer_address,"
        " sr.packaging_detail, sg.note, sr.id, sg.id, sd.id"),
    QStringLiteral(
        "sg.id = sd.sample_regis_group_id AND sr.id = sg.sample_regis_id AND cu.id = sr.customer_id AND sa.id = sg.sample_id"
        " AND gm.id = sg.group_item_maintance_id AND st.id = sd.analysts_staff AND im.id = sd.item_maintance_id"),
    QStringLiteral("sd"),
    QStringLiteral("sg.id, sd.id"),
    {QStringList{"sr", "sg", "sd", "cu", "sa", "gm", "st", "im"},
     QStringList{"sg", "sd", "sr", "cu", "sa", "gm", "st", "im"},
     QStringList{"sd", "sg", "sr", "cu", "sa", "gm", "st", "im"},
     QStringList{"im", "sd", "sg", "sr", "cu", "sa", "gm", "st"}},
};

// The rows of a half, its tables in the order of the walk from a source joined by the separator;
// criteria stands for the half's criteria.
QString linesOf(const HalfTables& half, SortSource source, const QString& separator, const QString& criteria)
{
    QStringList tables;
    for (const QString& alias : half.walks.at(static_cast<std::size_t>(source)))
        tables << tablesByAlias().value(alias);
    return QStringLiteral(" FROM ") + tables.join(separator) + QStringLiteral(" WHERE ") + half.joins + criteria;
}

// The rows of a half joined in any order, with its criteria (%1 item lines, %2 detail lines).
const QString kItemLines = linesOf(kItemHalf, SortSource::Sample, QStringLiteral(", "), QStringLiteral("%1"));
const QString kDetailLines = linesOf(kDetailHalf, SortSource::Line, QStringLiteral(", "), QStringLiteral("%2"));

// Every found row of both halves, each half narrowed further by %3.
const QString kFoundRows = QStringLiteral("SELECT ") + kItemHalf.columns + kItemLines
                           + QStringLiteral("%3 UNION ALL SELECT ") + kDetailHalf.columns + kDetailLines
                           + QStringLiteral("%3");

// The grid's own order: jobs, then their lines, an item line before the detail lines of its group.
const QString kOwnOrder = QStringLiteral("x.rid, x.gid, coalesce(x.did, 0)");

// A column that the grid can be sorted by: the value it sorts by (%1 is a half's own line), where
// that value lives, and whether it can be NULL.
struct SortColumn {
    QString value;
    SortSource source = SortSource::Job;
    bool mayBeEmpty = true;
};

const QHash<QString, SortColumn>& sortColumns()
{
    static const QHash<QString, SortColumn> columns = {
        {"batch_no", {"sr.batch_no", SortSource::Job, false}},
        {"receive_date", {"sr.receive_date", SortSource::Job, false}},
        {"due_date", {"sr.due_date", SortSource::Job}},
        {"sample_no", {"sg.sample_no", SortSource::Sample, false}},
        {"sample_description", {"lower(sg.sample_description)", SortSource::Sample}},
        {"customer_reference", {"lower(sg.customer_reference)", SortSource::Sample}},
        {"item_code", {"im.code", SortSource::Item, false}},
        {"item_name", {"lower(im.name)", SortSource::Item, false}},
        {"method_code", {"%1.method_code", SortSource::Line}},
        {"method_detail", {"lower(%1.method_detail)", SortSource::Line}},
        {"cus_cer_name", {"lower(sr.customer_cert)", SortSource::Job}},
        {"packaging_detail", {"lower(sr.packaging_detail)", SortSource::Job}},
        {"note", {"lower(sg.note)", SortSource::Sample}},
    };
    return columns;
}

// The order of a column's value. Empty values sort below every value: the two engines place NULLs
// apart, so a column that can be empty is ordered by whether it has a value first (the indexes of
// these orders begin with the same term).
QString orderOf(const SortColumn& column, const QString& value, const QString& direction)
{
    const QString order = value + direction;
    return column.mayBeEmpty ? QStringLiteral("(%1 IS NOT NULL)").arg(value) + direction + QStringLiteral(", ") + order
                             : order;
}

// The rows of a half up to the end of a page, in the page's order. A walk reads the half from the
// table of the sort value through the column's index, so that it stops at the end of the page:
// SQLite keeps tables joined by CROSS JOIN in the order written, PostgreSQL chooses its own.
QString sortedHalf(const HalfTables& half, const SortColumn& column, const QString& direction, bool walk,
                   const QString& criteria)
{
    const QString value = QString(column.value).replace(QStringLiteral("%1"), half.line);
    const QString job =
        column.source == SortSource::Job ? QStringLiteral("sr.id") : QStringLiteral("sg.sample_regis_id");
    return QStringLiteral("SELECT ") + half.columns + QStringLiteral(", ") + value + QStringLiteral(" AS sort_key")
           + linesOf(half, column.source, walk ? QStringLiteral(" CROSS JOIN ") : QStringLiteral(", "), criteria)
           + QStringLiteral(" ORDER BY ") + orderOf(column, value, direction) + QStringLiteral(", ") + job
           + QStringLiteral(", ") + half.ties + QStringLiteral(" LIMIT :upto");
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

const db::ListDeclaration& ReplaceSearch::declaration() const
{
    static const db::ListDeclaration declared = [] {
        db::ListDeclaration list;
        for (auto column = sortColumns().cbegin(); column != sortColumns().cend(); ++column)
            list.orders.append({column.key(), db::PageContinuation::Offset});
        list.ownOrder = {QString(), db::PageContinuation::Keyset};
        list.keyFields = {QStringLiteral("rid")};
        list.identity = {QStringLiteral("gid"), QStringLiteral("did")};
        return list;
    }();
    return declared;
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

db::ListPage ReplaceSearch::page(const db::PageRequest& request)
{
    if (request.sortField.isEmpty())
        return jobPage(request.lastRow.value(QStringLiteral("rid"), 0).toLongLong());
    if (!declaration().order(request.sortField))
        throw db::DbError(QStringLiteral("sort the replace list"),
                          QStringLiteral("no column %1").arg(request.sortField));
    return sortedPage(request);
}

qint64 ReplaceSearch::count()
{
    db::Query q = prepared(QStringLiteral("SELECT count(*) FROM (SELECT 1 AS line") + kItemLines
                           + QStringLiteral(" UNION ALL SELECT 1") + kDetailLines + QStringLiteral(") lines"));
    return q.exec().scalar().value_or(0).toLongLong();
}

db::ListPage ReplaceSearch::jobPage(qint64 afterJobId)
{
    // The page's jobs: the next ones by id that have a found row, each tested through its lines.
    const QList<qint64> ids = [&] {
        db::Query jobs = prepared(QStringLiteral("SELECT j.id FROM sample_regis j WHERE j.id > :after"
                                                 " AND (EXISTS (SELECT 1")
                                  + kItemLines
                                  + QStringLiteral(" AND sr.id = j.id)"
                                                   " OR EXISTS (SELECT 1")
                                  + kDetailLines
                                  + QStringLiteral(" AND sr.id = j.id))"
                                                   " ORDER BY j.id LIMIT :jobs"));
        jobs.bind(QStringLiteral(":after"), afterJobId).bind(QStringLiteral(":jobs"), m_jobsPerPage).exec();
        QList<qint64> found;
        while (jobs.next())
            found.append(jobs.int64(0));
        return found;
    }();
    const db::BoundIdList pageJobs(m_db.dialect(), QStringLiteral("job"), ids);
    db::Query rows = prepared(QStringLiteral("SELECT x.* FROM (")
                              + kFoundRows.arg(QStringLiteral("%1"), QStringLiteral("%2"),
                                               QStringLiteral(" AND sr.id IN ") + pageJobs.placeholders())
                              + QStringLiteral(") x ORDER BY ") + kOwnOrder);
    pageJobs.bindTo(rows);
    rows.exec();
    return {std::move(rows), ids.size() == m_jobsPerPage};
}

db::ListPage ReplaceSearch::sortedPage(const db::PageRequest& request)
{
    // Each half reads its rows up to the end of the page in the page's order, and the two are
    // merged. Without a criterion every line is found, and each half walks the table of the sort
    // value so that a page costs what it shows; a criterion picks the lines through its own index.
    const SortColumn column = sortColumns().value(request.sortField);
    const QString direction = request.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    const bool walk = m_criteria.isEmpty();
    db::Query rows =
        prepared(QStringLiteral("SELECT x.* FROM (SELECT * FROM (")
                 + sortedHalf(kItemHalf, column, direction, walk, QStringLiteral("%1"))
                 + QStringLiteral(") a UNION ALL SELECT * FROM (")
                 + sortedHalf(kDetailHalf, column, direction, walk, QStringLiteral("%2"))
                 + QStringLiteral(") b) x ORDER BY ") + orderOf(column, QStringLiteral("x.sort_key"), direction)
                 + QStringLiteral(", ") + kOwnOrder + QStringLiteral(" LIMIT :rows OFFSET :skip"));
    rows.bind(QStringLiteral(":upto"), request.rowsRead + m_rowsPerPage)
        .bind(QStringLiteral(":rows"), m_rowsPerPage)
        .bind(QStringLiteral(":skip"), request.rowsRead)
        .exec();
    return {std::move(rows), true, m_rowsPerPage};
}

QList<FoundLine> ReplaceSearch::foundLines()
{
    db::Query q = prepared(QStringLiteral("SELECT sr.id, sg.id, NULL") + kItemLines
                           + QStringLiteral(" UNION ALL SELECT sr.id, sg.id, sd.id") + kDetailLines);
    q.exec();
    QList<FoundLine> lines;
    while (q.next())
        lines << FoundLine{q.int64(0), q.int64(1), q.optInt64(2)};
    return lines;
}

} // namespace pelmora::sampledetail
