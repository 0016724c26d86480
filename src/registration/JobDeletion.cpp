/*
 * Decides whether a stored job may be deleted, and deletes it. CheckJobDeletion runs check()
 * without a lock, so its answer can be out of date by the time the user confirms; DeleteJob
 * therefore locks the job and runs check() again inside its own transaction. It then gives the
 * bookings back and removes the dependent rows before the rows they point to, the header last.
 * Returning before commit() leaves the stored job as it was.
 */
#include "registration/JobDeletion.h"

#include "booking/BookingStore.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/JobLocks.h"

namespace pelmora::registration {

namespace {

// Some statements contain :job more than once; a single bind under this name serves them.
const QString kJob = QStringLiteral(":job");

// The job's lines and the group items of its group lines, as sub-selects over the job id.
const QString kJobLines = QStringLiteral("SELECT id FROM sample_regis_group WHERE sample_regis_id = :job");
const QString kJobItems = QStringLiteral(
    "SELECT sd.id FROM sample_regis_detail sd JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id"
    " WHERE sg.sample_regis_id = :job");

// The condition is a complete SELECT that refers to :job; what it selects does not matter, just
// whether it yields a row.
bool exists(db::Database& db, const QString& condition, const StoredJobKey& job)
{
    db::Query q(db, QStringLiteral("SELECT CASE WHEN EXISTS (%1) THEN 1 ELSE 0 END").arg(condition));
    q.bind(kJob, job.id);
    return q.scalar().value_or(QVariant(0)).toInt() == 1;
}

// Lines or group items of the job in a status past registration.
bool hasAssignedLines(db::Database& db, const StoredJobKey& job)
{
    return exists(
        db,
        QStringLiteral(
            "SELECT 1 FROM sample_regis_group WHERE sample_regis_id = :job AND status NOT IN ('SE', 'C')"
            " UNION ALL SELECT 1 FROM sample_regis_detail sd JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id"
            " WHERE sg.sample_regis_id = :job AND sd.status NOT IN ('SE', 'C')"),
        job);
}

JobDeletionOutcome check(db::Database& db, const StoredJobKey& job)
{
    db::Query stored(db, QStringLiteral("SELECT regis_flag, batch_no FROM sample_regis WHERE id = :job"));
    stored.bind(kJob, job.id).exec();
    // The stored flag is trimmed before the comparison, the batch number is not. A job deleted or
    // renumbered since it was loaded ends here.
    if (!stored.next() || stored.text(0).trimmed() != job.regisFlag || stored.text(1) != job.batchNo)
        return JobDeletionOutcome::ChangedByOthers;
    // max() compares text, which agrees with the order of the numbers because yy/nnnnn has a fixed
    // width: 24/00010 sorts above 24/00009. Without a condition on regis_flag, a later job of the
    // other kind also blocks the delete.
    const QString highest = db::Query(db, QStringLiteral("SELECT max(batch_no) FROM sample_regis"))
                                .scalar()
                                .value_or(QVariant())
                                .toString();
    if (highest != job.batchNo)
        return JobDeletionOutcome::NotLastBatch;
    if (hasAssignedLines(db, job))
        return JobDeletionOutcome::Assigned;
    return JobDeletionOutcome::Allowed;
}

QStringList sampleNumbersOf(db::Database& db, const StoredJobKey& job)
{
    db::Query q(db, QStringLiteral("SELECT DISTINCT sample_no FROM sample_regis_group WHERE sample_regis_id = :job"));
    q.bind(kJob, job.id).exec();
    QStringList sampleNos;
    while (q.next())
        sampleNos << q.text(0);
    return sampleNos;
}

qint64 run(db::Database& db, const QString& sql, const StoredJobKey& job)
{
    db::Query q(db, sql);
    q.bind(kJob, job.id).exec();
    return q.rowsAffected();
}

} // namespace

JobDeletionOutcome CheckJobDeletion(db::Database& db, const StoredJobKey& job)
{
    return check(db, job);
}

JobDeletionOutcome DeleteJob(db::Database& db, const StoredJobKey& job)
{
    db::Transaction transaction(db);
    // The job before its lines, as every writer of a job and its lines locks it.
    workflow::LockJobs(db, {job.id});
    if (const JobDeletionOutcome outcome = check(db, job); outcome != JobDeletionOutcome::Allowed)
        return outcome;

    // The sample numbers are read from the job's lines, so this has to come before the lines are
    // deleted.
    booking::BookingStore(db).releaseJob(job.regisFlag, job.batchNo, sampleNumbersOf(db, job));
    // kJobItems and kJobLines look the ids up in the line and group item tables, so the rows that
    // hang on them must go while those still exist.
    run(db, QStringLiteral("DELETE FROM iso_sample WHERE sample_regis_detail_id IN (%1)").arg(kJobItems), job);
    run(db, QStringLiteral("DELETE FROM iso_sample WHERE sample_regis_group_id IN (%1)").arg(kJobLines), job);
    run(db,
        QStringLiteral("DELETE FROM splitsample WHERE sample_regis_group_id IN (%1) OR sample_regis_detail_id IN (%2)")
            .arg(kJobLines, kJobItems),
        job);
    // The lines go only as long as they are still in registration: a line that another user
    // moved on since the check stays, and stops the delete below.
    run(db,
        QStringLiteral("DELETE FROM sample_regis_detail WHERE status IN ('SE', 'C') AND sample_regis_group_id IN (%1)")
            .arg(kJobLines),
        job);
    // A line that still has a group item stays. An item in another status was passed over by the
    // statement above, and its line has to remain for the test below to find it.
    run(db,
        QStringLiteral(
            "DELETE FROM sample_regis_group WHERE sample_regis_id = :job AND status IN ('SE', 'C')"
            " AND NOT EXISTS (SELECT 1 FROM sample_regis_detail sd WHERE sd.sample_regis_group_id = sample_regis_group.id)"),
        job);
    // Here kJobLines serves as the condition: one line left is enough to give up, and the deletes
    // above are not committed.
    if (exists(db, kJobLines, job))
        return JobDeletionOutcome::Assigned;
    if (run(db, QStringLiteral("DELETE FROM sample_regis WHERE id = :job"), job) != 1)
        return JobDeletionOutcome::ChangedByOthers;
    transaction.commit();
    return JobDeletionOutcome::Deleted;
}

} // namespace pelmora::registration
