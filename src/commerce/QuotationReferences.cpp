/*
 * Prepares and runs the queries behind the reference picker; both share one SELECT and return a
 * query that is ready to be read.
 */
#include "commerce/QuotationReferences.h"

#include "db/SqlConditions.h"

namespace pelmora::commerce {

namespace {

// The left join keeps quotations without a customer. WHERE 1=1 lets the search append its
// conditions with AND.
const QString kList = QStringLiteral("SELECT q.qt_no, q.qt_date, coalesce(c.name, '') AS customer"
                                     " FROM quotation q LEFT JOIN customer c ON q.customer_id = c.id WHERE 1=1");

} // namespace

db::Query listQuotations(db::Database& db)
{
    db::Query q(db, kList + QStringLiteral(" ORDER BY q.qt_no DESC"));
    q.exec();
    return q;
}

db::Query searchQuotations(db::Database& db, const QString& numberPattern, const QString& customerPattern)
{
    db::SqlConditions where(db);
    where.add(QStringLiteral("q.qt_no"), db::Compare::Like, numberPattern.trimmed())
        .add(QStringLiteral("c.name"), db::Compare::Like, customerPattern.trimmed());
    db::Query q(db, kList + where.andText());
    where.bindTo(q);
    q.exec();
    return q;
}

} // namespace pelmora::commerce
