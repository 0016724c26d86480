/*
 * Removes a row from a copy of the working lines while noting which stored rows go with it, then
 * carries the removal into the database and puts the copy in place last. The copy is renumbered
 * and its group statuses are rolled up before the transaction opens. Inside the transaction the
 * steps build on each other: lock the job, read the sample number, delete, write the status of a
 * group that stays, then roll up the sample and after it the job.
 */
#include "registration/WorkLineRemoval.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/GroupLinePricing.h"
#include "workflow/JobLocks.h"
#include "workflow/StatusRollUp.h"

namespace pelmora::registration {

namespace {

// The stored rows that go with a removal.
struct StoredRows {
    QList<qint64> lines;   // sample_regis_group ids, with all their members
    QList<qint64> members; // sample_regis_detail ids of single members
};

void takeLine(QList<workflow::TestLineRecord>& lines, int line, StoredRows& stored)
{
    // Only an Id leads to a stored row; a line without one just leaves the list.
    if (lines.at(line).Id)
        stored.lines << *lines.at(line).Id;
    lines.removeAt(line);
}

void takeMember(QList<workflow::TestLineRecord>& lines, int line, int member, StoredRows& stored)
{
    workflow::TestLineRecord& group = lines[line];
    if (group.Details.at(member).Id)
        stored.members << *group.Details.at(member).Id;
    group.Details.removeAt(member);
    // A group left empty would be numbered like a single item, so the line goes too, and its id
    // joins the member's id among the rows to delete.
    if (group.Details.isEmpty()) {
        takeLine(lines, line, stored);
        return;
    }
    double sum = 0;
    for (const workflow::TestDetailRecord& detail : group.Details)
        sum += detail.Amount;
    // The price is only lowered here: a group charged 100 whose remaining members cost 30 and 40
    // drops to 70, while one charged 50 stays at 50.
    if (sum < group.Amount)
        group.Amount = sum;
    group.PirceGroupType = QStringLiteral("N");
}

void rollUpGroups(QList<workflow::TestLineRecord>& lines)
{
    // Each call sees the statuses that the earlier ones left, so the order of the codes is part of
    // the result.
    for (const char* code : {"P", "RE", "RR", "RM", "RJ", "AR", "A", "FA", "F"})
        workflow::RollUpGroupStatus(lines, QString::fromLatin1(code));
}

QString storedSampleNo(db::Database& db, qint64 lineId)
{
    db::Query q(db, QStringLiteral("SELECT sample_no FROM sample_regis_group WHERE id = :id"));
    q.bind(QStringLiteral(":id"), lineId);
    const std::optional<QVariant> sampleNo = q.scalar();
    // Empty when the line has no stored row or its number is blank; the caller then skips the
    // sample's roll-up.
    return sampleNo ? sampleNo->toString().trimmed() : QString();
}

void deleteStoredRows(db::Database& db, const StoredRows& stored)
{
    const db::BoundIdList lines(db.dialect(), QStringLiteral("line"), stored.lines);
    const db::BoundIdList members(db.dialect(), QStringLiteral("member"), stored.members);
    const QString membersOfLines =
        QStringLiteral("SELECT id FROM sample_regis_detail WHERE sample_regis_group_id IN ") + lines.placeholders();
    const auto run = [&](const QString& sql) {
        db::Query q(db, sql);
        lines.bindTo(q);
        members.bindTo(q);
        q.exec();
    };
    // The ISO links go first: they find the members of the deleted lines through a subquery on
    // sample_regis_detail, so those rows must still be there.
    run(QStringLiteral("DELETE FROM iso_sample WHERE sample_regis_group_id IN %1 OR sample_regis_detail_id IN %2"
                       " OR sample_regis_detail_id IN (%3)")
            .arg(lines.placeholders(), members.placeholders(), membersOfLines));
    run(QStringLiteral("DELETE FROM splitsample WHERE sample_regis_group_id IN %1 OR sample_regis_detail_id IN %2")
            .arg(lines.placeholders(), members.placeholders()));
    run(QStringLiteral("DELETE FROM sample_regis_detail WHERE sample_regis_group_id IN %1 OR id IN %2")
            .arg(lines.placeholders(), members.placeholders()));
    run(QStringLiteral("DELETE FROM sample_regis_group WHERE id IN %1").arg(lines.placeholders()));
}

// Gives the job the status when the view lists it (all its leaf lines so, the job not yet);
// true when it did.
bool setJobStatusWhenListed(db::Database& db, qint64 jobId, qint64 staffId, const QString& view, const QString& code,
                            const QString& stampColumns)
{
    // Two column names parted by a comma are expected, the staff column first and the date column
    // second. Column and view names cannot be bound and become part of the SQL text, so pass only
    // fixed names, as the calls below do.
    const QStringList stamp = stampColumns.split(QLatin1Char(','));
    db::Query q(db, QStringLiteral("UPDATE sample_regis SET status = :code, %1 = :staff, %2 = %3"
                                   " WHERE id = :job AND id IN (SELECT id FROM %4)")
                        .arg(stamp.at(0), stamp.at(1), db.dialect().nowExpression(), view));
    q.bind(QStringLiteral(":code"), code);
    q.bind(QStringLiteral(":staff"), staffId);
    q.bind(QStringLiteral(":job"), jobId);
    q.exec();
    return q.rowsAffected() > 0;
}

} // namespace

bool RemovalWouldEmptySample(const QList<workflow::TestLineRecord>& lines, const WorkLineRow& row)
{
    if (lines.size() != 1)
        return false;
    const workflow::TestLineRecord& only = lines.first();
    if (only.Details.isEmpty() || !row.member)
        return true;
    return only.Details.size() == 1;
}

WorkLineRemoval RemoveWorkLineRow(db::Database& db, QList<workflow::TestLineRecord>& lines,
                                  const std::optional<WorkLineRow>& row, const RemovalJob& job)
{
    QList<workflow::TestLineRecord> kept = lines;
    StoredRows stored;
    std::optional<qint64> keptGroupId;
    std::optional<qint64> sampleLineId;
    if (row && row->line >= 0 && row->line < kept.size()) {
        // Read before the removal, because afterwards this index may hold another line or none.
        sampleLineId = kept.at(row->line).Id;
        if (row->member && *row->member >= 0 && *row->member < kept.at(row->line).Details.size()) {
            const qsizetype before = kept.size();
            takeMember(kept, row->line, *row->member, stored);
            // An unchanged line count means that the group outlived its member and still stands at
            // the same index, so its new status has to be stored further down.
            if (kept.size() == before)
                keptGroupId = kept.at(row->line).Id;
        } else if (!row->member) {
            takeLine(kept, row->line, stored);
        }
    }
    RenumberWorkLines(kept);
    rollUpGroups(kept);

    WorkLineRemoval outcome;
    db::Transaction tx(db);
    // The job before its lines, as every writer of a job and its lines locks it.
    if (job.jobId)
        workflow::LockJobs(db, {*job.jobId});
    // Must come before the delete, which may take the very row that the number is read from.
    const QString sampleNo = sampleLineId ? storedSampleNo(db, *sampleLineId) : QString();
    deleteStoredRows(db, stored);
    if (keptGroupId) {
        db::Query q(db, QStringLiteral("UPDATE sample_regis_group SET status = :status WHERE id = :id"));
        q.bind(QStringLiteral(":status"), kept.at(row->line).Status);
        q.bind(QStringLiteral(":id"), *keptGroupId);
        q.exec();
    }
    if (!sampleNo.isEmpty())
        workflow::RollUpSampleStatus(db, sampleNo, job.jobId);
    if (job.jobId) {
        if (setJobStatusWhenListed(db, *job.jobId, job.staffId, QStringLiteral("view_approve_all_item"),
                                   QStringLiteral("A"), QStringLiteral("approved_by,approved_date")))
            outcome.jobStatusText = QStringLiteral("Approved");
        // Runs after the approval step, so when both updates take effect the job ends as FA and
        // the text reads "Final Approved".
        if (setJobStatusWhenListed(db, *job.jobId, job.staffId, QStringLiteral("view_final_approve_all_item"),
                                   QStringLiteral("FA"), QStringLiteral("final_approve_by,final_approve_date")))
            outcome.jobStatusText = QStringLiteral("Final Approved");
    }
    tx.commit();
    lines = std::move(kept);
    return outcome;
}

} // namespace pelmora::registration
