/*
 * Finds a stored job by its kind and batch number together, and works its status out again from
 * its stored lines.
 */
#include "registration/StoredJob.h"

#include "db/Query.h"
#include "db/Transaction.h"
#include "registration/JobStatusRollUp.h"

namespace pelmora::registration {

std::optional<qint64> StoredJobId(db::Database& db, const QString& regisFlag, const QString& batchNo)
{
    db::Query q(db, QStringLiteral("SELECT id FROM sample_regis WHERE regis_flag = :flag AND batch_no = :batch"));
    q.bind(QStringLiteral(":flag"), regisFlag).bind(QStringLiteral(":batch"), batchNo).exec();
    if (!q.next())
        return std::nullopt;
    return q.int64(0);
}

void RollUpStoredJobStatus(db::Database& db, const QString& regisFlag, const QString& batchNo)
{
    // The lookup runs inside the transaction as well; when it finds no job, the commit ends a
    // transaction that wrote nothing.
    db::Transaction transaction(db);
    if (const std::optional<qint64> jobId = StoredJobId(db, regisFlag, batchNo))
        UpdateJobStatus(db, *jobId);
    transaction.commit();
}

} // namespace pelmora::registration
