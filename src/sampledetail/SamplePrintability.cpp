/*
 * Decides from line statuses whether a sample's certificate may print, whether its lines are all
 * in 'A', and whether work is still open. SamplePrintability::of() reads the job first, because
 * its ma_sbs decides what counts as approved, then tallies the lines by status. The three
 * predicates only compare those tallies, so they give no fresher answer than the last of() call.
 */
#include "sampledetail/SamplePrintability.h"

#include "common/StoredFlags.h"
#include "db/Query.h"
#include "workflow/RecentData.h"
#include "workflow/StatusCodes.h"

namespace pelmora::sampledetail {

bool Printability::certificatesPrint() const
{
    // With 5 counted lines, 3 approved + 1 finished + 1 expired print; 5 expired do not, and 4
    // approved with one in any other status do not, as the sum stays at 4.
    return jobKind == JobKind::L && counted > 0 && counted != expired && counted == approved + finished + expired;
}

bool Printability::allLinesInA() const
{
    return counted > 0 && inA == counted;
}

bool Printability::workOpen() const
{
    return counted > inA + inFA + finished + expired;
}

std::optional<Printability> SamplePrintability::of(qint64 jobId, const QString& sampleNo) const
{
    if (sampleNo.isEmpty())
        return std::nullopt;
    db::Query job(m_db, QStringLiteral("SELECT regis_flag, ma_sbs FROM sample_regis WHERE id = :job"));
    job.bind(QStringLiteral(":job"), jobId).exec();
    if (!job.next())
        return std::nullopt;
    Printability p;
    p.jobKind = job.text(0).trimmed() == common::regisFlag::Jbi ? JobKind::I : JobKind::L;
    p.shipment = job.isNull(1) || job.text(1) != QLatin1String("N/A");

    // UNION ALL keeps one row per line: three lines in 'A' must count as 3, where UNION would fold
    // them into one.
    db::Query counts(
        m_db, QStringLiteral(
                  "SELECT counted.status, count(*) FROM ("
                  " SELECT trim(sg.status) AS status FROM sample_regis_group sg"
                  "  WHERE sg.sample_regis_id = :job AND sg.sample_no = :sample AND sg.order_no <> 0"
                  "    AND sg.item_maintance_id IS NOT NULL AND sg.status <> 'C' AND sg.id >= %1"
                  " UNION ALL"
                  " SELECT trim(sd.status) AS status FROM sample_regis_detail sd"
                  "  JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id"
                  "  WHERE sg.sample_regis_id = :job AND sg.sample_no = :sample AND sd.status <> 'C' AND sg.id >= %1"
                  ") counted GROUP BY counted.status")
                  .arg(workflow::RecentLineIdStart()));
    counts.bind(QStringLiteral(":job"), jobId).bind(QStringLiteral(":sample"), sampleNo).exec();
    while (counts.next()) {
        const QString status = counts.text(0);
        const qint64 lines = counts.int64(1);
        p.counted += lines;
        if (status == workflow::status::Approved)
            p.inA += lines;
        else if (status == workflow::status::FinalApproved)
            p.inFA += lines;
        // Separate from the chain above because a line can count in both: 'A' on an "N/A" job
        // raises inA and approved, on a shipment only inA, which holds the certificate back.
        if (status == workflow::status::FinalApproved || (status == workflow::status::Approved && !p.shipment))
            p.approved += lines;
        else if (status == workflow::status::Finished)
            p.finished += lines;
        else if (status == workflow::status::Expired)
            p.expired += lines;
    }
    return p;
}

} // namespace pelmora::sampledetail
