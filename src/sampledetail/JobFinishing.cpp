/*
 * Holds the job lock and the completion test used when lines of a job are finished. The test
 * counts the live leaf lines and the unfinished ones among them in one query, and writes the job
 * row only when the counts allow it.
 */
#include "sampledetail/JobFinishing.h"

#include "db/Database.h"
#include "db/Query.h"
#include "workflow/JobLocks.h"
#include "workflow/RecentData.h"

namespace pelmora::sampledetail {

bool LockJobForFinishing(db::Database& db, qint64 jobId)
{
    return !workflow::LockJobs(db, {jobId}).isEmpty();
}

bool FinishJobIfAllLinesFinished(db::Database& db, qint64 jobId)
{
    // Leaves in 'F', 'F' and 'A' give 3 and 1. The coalesce is needed because a sum over no rows
    // is NULL.
    db::Query q(
        db, QStringLiteral("SELECT count(*), coalesce(sum(CASE WHEN leaf.status = 'F' THEN 0 ELSE 1 END), 0) FROM ("
                           " SELECT trim(sg.status) AS status FROM sample_regis_group sg"
                           "  WHERE sg.sample_regis_id = :job AND sg.order_no <> 0 AND sg.status <> 'C' AND sg.id >= %1"
                           " UNION ALL"
                           " SELECT trim(sd.status) AS status FROM sample_regis_detail sd"
                           "  JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id"
                           "  WHERE sg.sample_regis_id = :job AND sd.status <> 'C' AND sg.id >= %1"
                           ") leaf")
                .arg(workflow::RecentLineIdStart()));
    q.bind(QStringLiteral(":job"), jobId).exec();
    q.next();
    const qint64 live = q.int64(0);
    const qint64 unfinished = q.int64(1);
    // A job without live leaves has 0 unfinished ones too, so the first test keeps it from being
    // marked as finished.
    if (live == 0 || unfinished > 0)
        return false;
    // The status condition spares a write when the job is already 'F'; the answer is true either
    // way.
    db::execute(db, QStringLiteral("UPDATE sample_regis SET status = 'F' WHERE id = :job AND status <> 'F'"),
                {{QStringLiteral(":job"), jobId}});
    return true;
}

} // namespace pelmora::sampledetail
