/*
 * Builds and runs the single query behind the job pick list. One condition collector supplies
 * first the WHERE text and then the bound values, so both steps must use it before the query
 * executes. The current time comes from the caller.
 */
#include "registration/JobPickList.h"

#include "db/SqlConditions.h"

namespace pelmora::registration {

ReceiveWindow lastTwoMonths(const QDateTime& serverNow)
{
    // For example, 30 April 10:15 gives a start of 28 February 10:15, or 29 February in a leap
    // year.
    return {serverNow.addMonths(-2), serverNow};
}

db::Query searchJobs(db::Database& db, const JobSearch& search, const QDateTime& serverNow)
{
    db::SqlConditions where(db);
    where.add(QStringLiteral("c.name"), db::Compare::Like, search.customerName.trimmed());
    // A sample ID replaces the date window instead of narrowing it, so an old job can still be
    // found by it.
    if (!search.sampleNo) {
        const ReceiveWindow window = lastTwoMonths(serverNow);
        where.add(QStringLiteral("sr.receive_date"), db::Compare::GreaterOrEqual, window.from)
            .add(QStringLiteral("sr.receive_date"), db::Compare::LessOrEqual, window.to);
    }
    // A job is listed once, and only when it has a line (of the sample ID searched for).
    const QString lines = search.sampleNo ? QStringLiteral(" AND sg.sample_no = :sample") : QString();
    db::Query q(db,
                QStringLiteral("SELECT sr.id, sr.batch_no, sr.receive_date, c.name AS customer"
                               " FROM sample_regis sr LEFT JOIN customer c ON c.id = sr.customer_id"
                               " WHERE sr.regis_flag = :kind"
                               " AND EXISTS (SELECT 1 FROM sample_regis_group sg WHERE sg.sample_regis_id = sr.id%1)")
                        .arg(lines)
                    + where.andText() + QStringLiteral(" ORDER BY sr.batch_no DESC"));
    q.bind(QStringLiteral(":kind"), search.kind);
    if (search.sampleNo)
        q.bind(QStringLiteral(":sample"), *search.sampleNo);
    where.bindTo(q);
    q.exec();
    return q;
}

} // namespace pelmora::registration
