/*
 * Locks job rows slice by slice in ascending id order and reports the ones found.
 */
#include "workflow/JobLocks.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"

#include <algorithm>

namespace pelmora::workflow {

QList<qint64> LockJobs(db::Database& db, const QList<qint64>& jobIds)
{
    QList<qint64> ordered = jobIds;
    // unique removes only equal neighbours, so the sort has to come first: 7, 3, 7 becomes 3, 7, 7
    // and then 3, 7.
    std::ranges::sort(ordered);
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    QList<qint64> locked;
    // Slices are cut from the sorted list, so the order holds across statements as well as inside
    // one.
    for (qsizetype first = 0; first < ordered.size(); first += kJobsPerStatement) {
        const db::BoundIdList jobs(db.dialect(), QStringLiteral("job"), ordered.mid(first, kJobsPerStatement));
        db::Query lock(db, QStringLiteral("SELECT id FROM sample_regis WHERE id IN %1 ORDER BY id%2")
                               .arg(jobs.placeholders(), db.dialect().lockRowsForNoKeyUpdateClause()));
        jobs.bindTo(lock);
        lock.exec();
        while (lock.next())
            locked.append(lock.int64(0));
    }
    return locked;
}

} // namespace pelmora::workflow
