#include "sampledetail/JobFinishing.h"

#include "db/Database.h"
#include "db/Query.h"
#include "workflow/RecentData.h"

namespace pelmora::sampledetail {

bool LockJobForFinishing(db::Database& db, qint64 jobId)
{
    db::Query q(db, QStringLiteral("SELECT id FROM sample_regis WHERE id = :job") + db.dialect().lockRowsClause());
    q.bind(QStringLiteral(":job"), jobId).exec();
    return q.next();
}

namespace {

struct LiveLineCounts {
    qint64 live = 0;
    qint64 unfinished = 0;       // not 'F'
    qint64 notFinalApproved = 0; // neither 'F' nor 'FA'
};

// The job's live leaf lines in the window: item lines (order_no <> 0) and detail lines, not 'C'.
LiveLineCounts liveLineCounts(db::Database& db, qint64 jobId)
{
    db::Query q(db, QStringLiteral(
        "SELECT count(*), coalesce(sum(CASE WHEN leaf.status = 'F' THEN 0 ELSE 1 END), 0),"
        " coalesce(sum(CASE WHEN leaf.status IN ('F', 'FA') THEN 0 ELSE 1 END), 0) FROM ("
        " SELECT trim(sg.status) AS status FROM sample_regis_group sg"
        "  WHERE sg.sample_regis_id = :job AND sg.order_no <> 0 AND sg.status <> 'C' AND sg.id >= %1"
        " UNION ALL"
        " SELECT trim(sd.status) AS status FROM sample_regis_detail sd"
        "  JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id"
        "  WHERE sg.sample_regis_id = :job AND sd.status <> 'C' AND sg.id >= %1"
        ") leaf").arg(workflow::RecentLineIdStart()));
    q.bind(QStringLiteral(":job"), jobId).exec();
    q.next();
    return {q.int64(0), q.int64(1), q.int64(2)};
}

} // namespace

bool FinishJobIfAllLinesFinished(db::Database& db, qint64 jobId)
{
    const LiveLineCounts counts = liveLineCounts(db, jobId);
    if (counts.live == 0 || counts.unfinished > 0)
        return false;
    db::execute(db, QStringLiteral("UPDATE sample_regis SET status = 'F' WHERE id = :job AND status <> 'F'"), {{QStringLiteral(":job"), jobId}});
    return true;
}

std::optional<QString> RaiseJobToItsLines(db::Database& db, qint64 jobId)
{
    const LiveLineCounts counts = liveLineCounts(db, jobId);
    if (counts.live == 0 || counts.notFinalApproved > 0)
        return std::nullopt;
    const QString status = counts.unfinished == 0 ? QStringLiteral("F") : QStringLiteral("FA");
    const qint64 changed = db::execute(db, QStringLiteral("UPDATE sample_regis SET status = :status WHERE id = :job AND status NOT IN (:reached, 'F')"),
                                       {{QStringLiteral(":status"), status}, {QStringLiteral(":job"), jobId}, {QStringLiteral(":reached"), status}});
    return changed > 0 ? std::optional<QString>(status) : std::nullopt;
}

} // namespace pelmora::sampledetail
