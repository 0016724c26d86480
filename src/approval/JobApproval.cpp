/*
 * Carries out approvals and cancellations of a whole job as guarded SQL updates. Each public
 * action asks for the right first, opens a transaction, moves the job with moveJob, then writes
 * the lines and commits. The job update comes before the line updates because its WHERE clause is
 * the test for a concurrent change: when it hits no row, the action returns before any line is
 * touched. Sample roll-ups follow the line updates, so that they work on the statuses just
 * written.
 */
#include "approval/JobApproval.h"

#include "approval/ApprovalRollUps.h"
#include "approval/AssignmentWrites.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/MilestoneStamps.h"
#include "workflow/StatusRollUp.h"

#include <functional>

namespace pelmora::approval {

namespace {

// The job's detail lines, for "sample_regis_group_id IN (...)".
const QString kDetailLinesOfJob =
    QStringLiteral("SELECT g.id FROM sample_regis_group g WHERE g.sample_regis_id = :job");

// Moves the job from the status it was listed with; false when another user moved it meanwhile.
bool moveJob(db::Database& db, const JobTarget& job, const QString& assignments,
             std::initializer_list<std::pair<QString, QVariant>> values = {})
{
    // The listed status in the WHERE clause makes test and change one statement, so no other user
    // can slip in between a read and a write. The assignments become part of the SQL text, so
    // values such as the staff ID go through the bind list instead. A deleted job also matches no
    // row and gives false.
    db::Query q(db, QStringLiteral("UPDATE sample_regis SET %1 WHERE id = :job AND status = :listed").arg(assignments));
    q.bind(QStringLiteral(":job"), job.jobId).bind(QStringLiteral(":listed"), job.listedStatus);
    for (const auto& [name, value] : values)
        q.bind(name, value);
    q.exec();
    return q.rowsAffected() > 0;
}

// Runs the statement on the job's lines of both tables: "%1" is the table, "%2" its rows of the job;
// its own values are bound by bindMore. Returns the count of lines it changed.
qint64 onLinesOfJob(db::Database& db, const QString& statement, qint64 jobId,
                    const std::function<void(db::Query&)>& bindMore)
{
    qint64 changed = 0;
    const QString itemLines = QStringLiteral("sample_regis_id = :job");
    const QString detailLines = QStringLiteral("sample_regis_group_id IN (") + kDetailLinesOfJob + QLatin1Char(')');
    // The same statement runs once per table, so it may only use columns that both tables have.
    // Both markers are filled in one call, and :job is bound here; bindMore adds just the
    // statement's other values.
    for (const auto& [table, rows] : {std::pair{QStringLiteral("sample_regis_group"), itemLines},
                                      std::pair{QStringLiteral("sample_regis_detail"), detailLines}}) {
        db::Query q(db, statement.arg(table, rows));
        q.bind(QStringLiteral(":job"), jobId);
        bindMore(q);
        q.exec();
        changed += q.rowsAffected();
    }
    return changed;
}

void rollUpSamples(db::Database& db, qint64 jobId, std::optional<workflow::Milestone> milestone)
{
    // Cancelling a job passes no milestone: its samples then get a new status but no date stamp.
    if (milestone)
        workflow::StampDateEntryOfJob(db, jobId, *milestone);
    workflow::RollUpSampleStatusesOfJob(db, jobId);
}

} // namespace

JobApproval::JobApproval(db::Database& db, ApprovalActor user)
    : m_db(db), m_user(std::move(user)), m_staffId(m_user.staffId)
{
}

std::optional<JobRun> JobApproval::refused(ApprovalAction action) const
{
    // An empty return value means that the user may go on. Callers ask before they open the
    // transaction, so a refusal costs no write.
    std::optional<QString> refusal = RefusalOf(m_user, action);
    if (!refusal)
        return std::nullopt;
    return JobRun{JobOutcome::Refused, std::move(refusal)};
}

JobRun JobApproval::approveAssignment(const JobTarget& job)
{
    if (std::optional<JobRun> refusal = refused(ApprovalAction::JobAssignment))
        return *refusal;
    const QString now = m_db.dialect().nowExpression();
    db::Transaction transaction(m_db);
    if (!moveJob(m_db, job,
                 QStringLiteral("status = 'P', approve_assignment_by = :staff, approve_assignment_date = %1").arg(now),
                 {{QStringLiteral(":staff"), m_staffId}}))
        return {JobOutcome::ChangedByOthers};
    // A line of the type approved on entry is completed while it waits for the assignment: in "SE",
    // or in "A" without a result, as the sample entry stores it. Every other line waiting in "SE"
    // starts.
    const QString approvedOnEntry = IsApprovedOnEntryItem(QStringLiteral("%1"));
    const auto bindValues = [&](db::Query& q) { BindAssignmentValues(q, m_staffId); };
    // The "%1" inside approvedOnEntry is still open here and becomes the table name in
    // onLinesOfJob. For a line in "A", a result of NULL or only blanks turns into '' and matches,
    // while "0.01" does not, so a result already entered is never overwritten by "-".
    onLinesOfJob(
        m_db,
        QStringLiteral("UPDATE %1 SET ") + CompletedAssignment(now)
            + QStringLiteral(" WHERE %2 AND (status = 'SE' OR (status = 'A' AND coalesce(trim(result), '') = '')) AND ")
            + approvedOnEntry,
        job.jobId, bindValues);
    // Takes the "SE" lines that the type test above turns down. As one statement requires the test
    // and the other its negation, no line can be both completed and started.
    onLinesOfJob(m_db,
                 QStringLiteral("UPDATE %1 SET ") + StartedAssignment(now)
                     + QStringLiteral(" WHERE %2 AND status = 'SE' AND NOT ") + approvedOnEntry,
                 job.jobId, bindValues);
    rollUpSamples(m_db, job.jobId, workflow::Milestone::ApproveAssignment);
    transaction.commit();
    return {JobOutcome::Done};
}

JobRun JobApproval::cancelAssignment(const JobTarget& job)
{
    if (std::optional<JobRun> refusal = refused(ApprovalAction::JobAssignment))
        return *refusal;
    db::Transaction transaction(m_db);
    if (!moveJob(
            m_db, job,
            QStringLiteral("status = 'CA', cancel_by = :staff, cancel_date = %1").arg(m_db.dialect().nowExpression()),
            {{QStringLiteral(":staff"), m_staffId}}))
        return {JobOutcome::ChangedByOthers};
    // Unlike the line update of cancelJob, this has no condition on the line's present status. The
    // subselect finds the lines by job and not by status, so it would hit the same rows after the
    // update of sample_regis_group below. sample_status is set there directly, which is why no
    // roll-up follows.
    db::execute(m_db,
                QStringLiteral("UPDATE sample_regis_detail SET status = 'CA' WHERE sample_regis_group_id IN (")
                    + kDetailLinesOfJob + QLatin1Char(')'),
                {{QStringLiteral(":job"), job.jobId}});
    db::execute(m_db,
                QStringLiteral(
                    "UPDATE sample_regis_group SET status = 'CA', sample_status = 'CA' WHERE sample_regis_id = :job"),
                {{QStringLiteral(":job"), job.jobId}});
    transaction.commit();
    return {JobOutcome::Done};
}

JobRun JobApproval::cancelJob(const JobTarget& job, CancelFrom tab)
{
    // The tab decides both the right that is asked for and the code that the lines take.
    const bool fromLab = tab == CancelFrom::LabTab;
    if (std::optional<JobRun> refusal =
            refused(fromLab ? ApprovalAction::LabCancelJob : ApprovalAction::FinalCancelJob))
        return *refusal;
    db::Transaction transaction(m_db);
    if (!moveJob(m_db, job, QStringLiteral("status = 'C'")))
        return {JobOutcome::ChangedByOthers};
    // The job itself ends in "C" from either tab; only the line code tells afterwards where it was
    // cancelled.
    SetJobLinesStatus(m_db, job.jobId, fromLab ? QStringLiteral("C") : QStringLiteral("RJ"));
    rollUpSamples(m_db, job.jobId, std::nullopt);
    transaction.commit();
    return {JobOutcome::Done};
}

JobRun JobApproval::finalApprove(const JobTarget& job)
{
    if (std::optional<JobRun> refusal = refused(ApprovalAction::FinalApproveJob))
        return *refusal;
    const QString now = m_db.dialect().nowExpression();
    db::Transaction transaction(m_db);
    // Only a job still listed as it was is acted on; its own status then follows its lines.
    if (!moveJob(m_db, job, QStringLiteral("status = status")))
        return {JobOutcome::ChangedByOthers};
    // arg() fills the lowest-numbered markers first, so the time expression alone would land in
    // "%1". Passing "%1" and "%2" as their own replacements keeps them open for onLinesOfJob and
    // puts the time into both places of "%3".
    const qint64 approved =
        onLinesOfJob(m_db,
                     QStringLiteral("UPDATE %1 SET status = 'FA', process_date = %3, japan_manager_approve_by = :staff,"
                                    " japan_manager_approve_date = %3 WHERE %2 AND status = 'A'")
                         .arg(QStringLiteral("%1"), QStringLiteral("%2"), now),
                     job.jobId, [&](db::Query& q) { q.bind(QStringLiteral(":staff"), m_staffId); });
    // With no line in "A" neither the milestone nor any status is written again, yet the outcome
    // is still Done. With 3 lines in "A" and 2 in "P", the 3 change and the job's status is worked
    // out anew from its lines.
    if (approved > 0) {
        rollUpSamples(m_db, job.jobId, workflow::Milestone::Approve);
        workflow::RollUpBatchStatus(m_db, job.jobId);
    }
    transaction.commit();
    return {JobOutcome::Done};
}

} // namespace pelmora::approval
