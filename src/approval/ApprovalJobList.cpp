/*
 * Builds the query behind a tab's job list and returns it bound but not run. Conditions on the job
 * itself and conditions on its sample lines are collected separately, because the latter belong
 * inside an EXISTS subquery. A job therefore appears once, however many of its lines match.
 */
#include "approval/ApprovalJobList.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlConditions.h"
#include "workflow/RecentData.h"
#include "workflow/StatusCodes.h"

namespace pelmora::approval {

db::Query JobListQuery(db::Database& db, ApprovalTab tab, const JobSearch& search)
{
    db::SqlConditions where(db);
    if (search.receivedFrom)
        where.add(QStringLiteral("sr.receive_date"), db::Compare::GreaterOrEqual, search.receivedFrom->startOfDay());
    // Less than the start of the next day, so the whole last day is included.
    if (search.receivedTo)
        where.add(QStringLiteral("sr.receive_date"), db::Compare::Less, search.receivedTo->addDays(1).startOfDay());

    // The job's lines of the recent window that the list asks for: on "Sample Entered" of the lab
    // tab a line with a sample ID; with a sample prefix a line whose sample ID fits it.
    QString lines = QStringLiteral(" AND sg.id >= ") + workflow::RecentLineIdStart();
    if (tab == ApprovalTab::Lab && search.statusCode == workflow::status::SampleEntered)
        lines += QStringLiteral(" AND sg.sample_no <> ''");
    // Joins the other line conditions, so a single line has to meet all of them.
    if (!search.samplePrefix.isEmpty())
        lines += QStringLiteral(" AND sg.sample_no LIKE :sample");
    // A job whose ma_sbs is NULL is left out here too, since the comparison is then not true.
    const QString shipmentsOnly = tab == ApprovalTab::Japan ? QStringLiteral(" AND sr.ma_sbs <> 'N/A'") : QString();

    // All three parts go into one arg call, which fills the markers in a single pass and does not
    // search the inserted text for more. Without a company_version row the lower id limit falls
    // back to 0.
    db::Query q(
        db,
        QStringLiteral(
            "SELECT sr.id, 'JB' || sr.regis_flag || sr.batch_no AS batch_no, sr.receive_date, rb.name AS receive_by, sr.due_date,"
            " trim(cu.name) AS customer, trim(sr.term_of_payment) AS term_of_payment, trim(sr.packaging_detail) AS packaging_detail,"
            " trim(coalesce(pc.name, '')) AS physical_check_by,"
            " CASE WHEN sr.flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END AS flag_urgent, sr.status"
            " FROM sample_regis sr"
            " LEFT JOIN staff rb ON rb.id = sr.receive_by"
            " LEFT JOIN customer cu ON cu.id = sr.customer_id"
            " LEFT JOIN staff pc ON pc.id = sr.physical_check_by"
            " WHERE sr.status = :status AND sr.id >= coalesce((SELECT sr_filter_2y FROM company_version ORDER BY id LIMIT 1), 0)%1"
            " AND EXISTS (SELECT 1 FROM sample_regis_group sg WHERE sg.sample_regis_id = sr.id%2)%3"
            " ORDER BY sr.id DESC")
            .arg(shipmentsOnly, lines, where.andText()));
    q.bind(QStringLiteral(":status"), search.statusCode);
    // Bound under the same test that put :sample into the text.
    if (!search.samplePrefix.isEmpty())
        q.bind(QStringLiteral(":sample"), search.samplePrefix + QLatin1Char('%'));
    where.bindTo(q);
    return q;
}

} // namespace pelmora::approval
