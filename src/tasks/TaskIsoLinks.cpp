/*
 * Writes the same ISO marks to group and detail lines, each kind through its own workflow call,
 * under one transaction.
 */
#include "tasks/TaskIsoLinks.h"

#include "db/Transaction.h"
#include "workflow/IsoLinks.h"

namespace pelmora::tasks {

void LinkIsoMarks(db::Database& db, const QList<IsoLinkTarget>& lines, const QString& isoIds)
{
    db::Transaction transaction(db);
    for (const IsoLinkTarget& target : lines) {
        // Each line starts from its own copy, so no change to ids carries over to the next line.
        QString ids = isoIds;
        const QString scope = workflow::BatchScope(db, target.jobId);
        if (target.line.isGroupLine)
            workflow::LinkIsoToGroup(db, ids, target.line.id, scope);
        else
            workflow::LinkIsoToDetail(db, ids, target.line.id, scope);
    }
    transaction.commit();
}

} // namespace pelmora::tasks
