/*
 * Moves analysis lines through assignment, approval and rework, then carries the outcome up to
 * their group lines, jobs and samples. The service methods share one shape: ask the rights, drop
 * duplicate lines, open a transaction, lock the jobs, write the lines partition by partition, roll
 * up, commit. WrittenLines joins the two halves: it collects what each partition write returns,
 * and the later steps take their ids from it instead of from the caller's list. The methods differ
 * in the columns they set and in how far up the roll-up goes.
 */
#include "approval/ApprovalService.h"

#include "approval/ApprovalRollUps.h"
#include "approval/AssignmentWrites.h"
#include "approval/LineWrites.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/MilestoneStamps.h"
#include "workflow/StatusRollUp.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace pelmora::approval {

namespace {

// Raises the detection counter of the line's MRL value row and returns the line's ordinal: the
// counter's new value, or 1 when no value row matches. One statement, so that two approvals of
// lines of one value row never get the same ordinal.
class DetectionCounter {
public:
    // An item line finds its value row by its own item; a detail line needs both its parent's
    // group item and its own item. The queries are built once and bound again for each line.
    // coalesce lets a null counter start from 0, so the first detection returns 1, and a counter
    // at 4 returns 5.
    explicit DetectionCounter(db::Database& db)
        : m_itemLine(
            db,
            QStringLiteral(
                "UPDATE matrix_mrl_item_individual_values SET detected = coalesce(detected, 0) + 1"
                " WHERE matrix_mrl_id = :matrix AND item_id = (SELECT g.item_maintance_id FROM sample_regis_group g WHERE g.id = :line)"
                " RETURNING detected")),
          m_detailLine(
              db,
              QStringLiteral(
                  "UPDATE matrix_mrl_item_group_values SET detected = coalesce(detected, 0) + 1"
                  " WHERE matrix_mrl_id = :matrix"
                  " AND group_item_id = (SELECT g.group_item_maintance_id FROM sample_regis_detail d"
                  "                      JOIN sample_regis_group g ON g.id = d.sample_regis_group_id WHERE d.id = :line)"
                  " AND item_id = (SELECT d.item_maintance_id FROM sample_regis_detail d WHERE d.id = :line)"
                  " RETURNING detected")),
          m_storeItemLine(db, QStringLiteral("UPDATE sample_regis_group SET detected = :ordinal WHERE id = :line")),
          m_storeDetailLine(db, QStringLiteral("UPDATE sample_regis_detail SET detected = :ordinal WHERE id = :line"))
    {
    }

    // Raises the shared counter first, then stores the returned number on the line itself. The
    // caller must have checked that matrixMrlId is set, as approveResults does.
    void count(const ApprovalTarget& line)
    {
        db::Query& raise = line.isGroupLine ? m_itemLine : m_detailLine;
        raise.bind(QStringLiteral(":matrix"), *line.matrixMrlId).bind(QStringLiteral(":line"), line.lineId).exec();
        // Stays 1 when the update returns no row. If several value rows match, each is raised and
        // the last number read is kept.
        qint64 ordinal = 1;
        while (raise.next())
            ordinal = raise.int64(0);
        db::Query& store = line.isGroupLine ? m_storeItemLine : m_storeDetailLine;
        store.bind(QStringLiteral(":ordinal"), ordinal).bind(QStringLiteral(":line"), line.lineId).exec();
    }

private:
    db::Query m_itemLine;
    db::Query m_detailLine;
    db::Query m_storeItemLine;
    db::Query m_storeDetailLine;
};

using JobSamples = QList<std::pair<qint64, QString>>;

// The milestone belongs to the sample, so the job half of each pair is not used here.
void stampMilestone(db::Database& db, const JobSamples& samples, workflow::Milestone milestone)
{
    for (const auto& [job, sample] : samples)
        workflow::StampDateEntry(db, sample, milestone);
}

} // namespace

ApprovalTarget TargetOf(const ApprovalLine& line)
{
    // Two cautions travel side by side: caution is the mark the list showed, storedCaution the
    // recorded column, with null turned into empty and blanks trimmed. applyMrl needs exactly "Y";
    // a lower-case "y" counts as no.
    return {.lineId = line.lineId,
            .isGroupLine = line.isGroupLine,
            .groupLineId = line.groupLineId,
            .jobId = line.jobId,
            .sampleNo = line.sampleNo,
            .listedStatus = line.status,
            .matrixMrlId = line.matrixMrlId,
            .caution = line.marks.caution,
            .detection = line.marks.detection,
            .applyMrl = line.applyMrl == QLatin1String("Y"),
            .storedCaution = line.caution.value_or(QString()).trimmed(),
            .detectionNumber = line.marks.detectionNumber};
}

std::optional<ApprovalRun> ApprovalRun::refused(const ApprovalActor& user, ApprovalAction action)
{
    std::optional<QString> refusal = RefusalOf(user, action);
    if (!refusal)
        return std::nullopt;
    // changed stays 0 and skippedSamples empty, so only the refusal text tells this run from one
    // in which no line was there to write.
    ApprovalRun run;
    run.refusal = std::move(refusal);
    return run;
}

// m_staffId reads from m_user, not from the parameter, which has been moved from by then. This
// relies on m_user being declared before m_staffId. The database is held by reference and must
// outlive the service.
ApprovalService::ApprovalService(db::Database& db, ApprovalActor user)
    : m_db(db), m_user(std::move(user)), m_staffId(m_user.staffId)
{
}

ApprovalRun ApprovalService::approveResultsAsTeamLeader(const std::vector<ApprovalTarget>& lines)
{
    if (std::optional<ApprovalRun> refusal = ApprovalRun::refused(m_user, ApprovalAction::ApproveResultAsTeamLeader))
        return *refusal;
    const std::vector<ApprovalTarget> distinct = DistinctLines(lines);
    WrittenLines written(distinct);
    db::Transaction transaction(m_db);
    // The jobs are locked before the first line is written, so that two runs on one job take
    // turns. Otherwise each could miss the other's uncommitted lines when a roll-up asks whether
    // all lines are done.
    LockJobsOf(m_db, distinct);
    const QString now = m_db.dialect().nowExpression();
    for (const LinePartition& partition : PartitionsOf(distinct)) {
        written.add(partition.isGroupLine,
                    WritePartition(
                        m_db, partition,
                        QStringLiteral("status = 'AR', approve_result_by = :staff, approve_result_date = %1").arg(now),
                        {}, [&](db::Query& q) { q.bind(QStringLiteral(":staff"), m_staffId); }));
    }
    // A group with detail lines in 'A' and 'AR' becomes 'AR'; one detail line still in 'RE' leaves
    // it as it was. Job and sample status are not touched at this stage.
    RollUpGroupStatus(m_db, written.groupLinesOfDetails(), QStringLiteral("AR"));
    stampMilestone(m_db, written.samples(), workflow::Milestone::ApproveResult);
    transaction.commit();
    return written.run();
}

ApprovalRun ApprovalService::approveResults(const std::vector<ApprovalTarget>& lines, TeamLeaderStamp stamp)
{
    // The stamp choice also decides which right is asked for, so a caller cannot add the team
    // leader's stamp under the right for already approved results.
    const ApprovalAction action =
        stamp == TeamLeaderStamp::With ? ApprovalAction::ApproveResultAtOnce : ApprovalAction::ApproveApprovedResult;
    if (std::optional<ApprovalRun> refusal = ApprovalRun::refused(m_user, action))
        return *refusal;
    const std::vector<ApprovalTarget> distinct = DistinctLines(lines);
    WrittenLines written(distinct);
    db::Transaction transaction(m_db);
    LockJobsOf(m_db, distinct);
    const QString now = m_db.dialect().nowExpression();
    for (const LinePartition& partition : PartitionsOf(distinct)) {
        // The two id lists get different placeholder names because both are bound into the same
        // statement.
        const db::BoundIdList cautions(m_db.dialect(), QStringLiteral("caution"),
                                       partition.ids([](const ApprovalTarget& l) { return l.caution; }));
        const db::BoundIdList firstOfNoMatrix(
            m_db.dialect(), QStringLiteral("single"),
            partition.ids([](const ApprovalTarget& l) { return l.detection && !l.matrixMrlId; }));
        // The CASE expressions have no ELSE, so a line outside the list gets null: an earlier
        // caution or ordinal is cleared, not kept. Of three lines where only the second is marked,
        // the second gets 'Y' and the others null.
        QString assignments =
            QStringLiteral("status = 'A', section_manager_approve_by = :staff, section_manager_approve_date = %1,"
                           " lab_manager_approve_by = :staff, lab_manager_approve_date = %1,"
                           " caution = CASE WHEN id IN %2 THEN 'Y' END, detected = CASE WHEN id IN %3 THEN 1 END")
                .arg(now, cautions.placeholders(), firstOfNoMatrix.placeholders());
        // Reuses :staff, so the binding below serves both variants.
        if (stamp == TeamLeaderStamp::With)
            assignments += QStringLiteral(", approve_result_by = :staff, approve_result_date = %1").arg(now);
        written.add(partition.isGroupLine, WritePartition(m_db, partition, assignments, {}, [&](db::Query& q) {
                        q.bind(QStringLiteral(":staff"), m_staffId);
                        cautions.bindTo(q);
                        firstOfNoMatrix.bindTo(q);
                    }));
    }
    // Must follow the line writes: they set detected to null on lines with a matrix, and would
    // wipe an ordinal stored earlier. Going through the written lines also keeps a skipped line
    // from raising the counter.
    DetectionCounter counter(m_db);
    for (const ApprovalTarget* line : written.lines()) {
        if (line->detection && line->matrixMrlId)
            counter.count(*line);
    }
    RollUpGroupStatus(m_db, written.groupLinesOfDetails(), QStringLiteral("A"));
    const JobSamples samples = written.samples();
    stampMilestone(m_db, samples, workflow::Milestone::Approve);
    // The job test sees the statuses written above. With recent leaf lines in 'A', 'F' and 'C' the
    // job becomes 'A'; one in 'AR' holds it back.
    SetJobStatusWhenAll(m_db, written.jobs(), QStringLiteral("A"), LineWindow::Recent);
    // Runs after the job update, so the sample roll-up works with the job's new status.
    for (const auto& [job, sample] : samples) {
        workflow::RollUpSampleStatus(m_db, sample, job);
        workflow::StampLastApproval(m_db, sample, m_staffId);
    }
    transaction.commit();
    return written.run();
}

ApprovalRun ApprovalService::approveAssignment(const std::vector<ApprovalTarget>& lines, LineWindow jobLines)
{
    // The window stands for the calling screen: it picks the right to ask for here and the lines
    // the job roll-up counts below.
    const ApprovalAction action =
        jobLines == LineWindow::Whole ? ApprovalAction::LabAssignment : ApprovalAction::ApproveAssignment;
    if (std::optional<ApprovalRun> refusal = ApprovalRun::refused(m_user, action))
        return *refusal;
    const std::vector<ApprovalTarget> distinct = DistinctLines(lines);
    WrittenLines written(distinct);
    db::Transaction transaction(m_db);
    LockJobsOf(m_db, distinct);
    const QString now = m_db.dialect().nowExpression();
    // Both writes can share this binder: each has :staff in its assignments and :auto_type in its
    // condition.
    const auto bindValues = [&](db::Query& q) { BindAssignmentValues(q, m_staffId); };
    for (const LinePartition& partition : PartitionsOf(distinct)) {
        // The condition names the table being updated, so it is built anew for each partition.
        const QString approvedOnEntry = IsApprovedOnEntryItem(LineTableOf(partition.isGroupLine));
        written.add(partition.isGroupLine, WritePartition(m_db, partition, CompletedAssignment(now),
                                                          QStringLiteral(" AND ") + approvedOnEntry, bindValues));
        // EXISTS is never null, so the two conditions split the partition without gap or overlap.
        // A line without an item or item type fails the first and is started here.
        written.add(partition.isGroupLine, WritePartition(m_db, partition, StartedAssignment(now),
                                                          QStringLiteral(" AND NOT ") + approvedOnEntry, bindValues));
    }
    // Completed lines do not hold the group back: detail lines in 'A' and 'P' together give 'P'.
    RollUpGroupStatus(m_db, written.groupLinesOfDetails(), QStringLiteral("P"));
    const JobSamples samples = written.samples();
    stampMilestone(m_db, samples, workflow::Milestone::ApproveAssignment);
    SetJobStatusWhenAll(m_db, written.jobs(), QStringLiteral("P"), jobLines);
    for (const auto& [job, sample] : samples)
        workflow::RollUpSampleStatus(m_db, sample, job);
    transaction.commit();
    return written.run();
}

ApprovalRun ApprovalService::rework(const std::vector<ApprovalTarget>& lines, ReworkBy by)
{
    const ApprovalAction action = by == ReworkBy::TeamLeader ? ApprovalAction::ReworkAsTeamLeader
                                  : by == ReworkBy::Manager  ? ApprovalAction::ReworkAsManager
                                                             : ApprovalAction::LabRework;
    if (std::optional<ApprovalRun> refusal = ApprovalRun::refused(m_user, action))
        return *refusal;
    const std::vector<ApprovalTarget> distinct = DistinctLines(lines);
    WrittenLines written(distinct);
    db::Transaction transaction(m_db);
    LockJobsOf(m_db, distinct);
    // Both manager variants write 'RM' on the lines; they part only in the switch below.
    const QString code = by == ReworkBy::TeamLeader ? QStringLiteral("RR") : QStringLiteral("RM");
    for (const LinePartition& partition : PartitionsOf(distinct)) {
        // Only the status and the rework stamp change, so the stamps of earlier approvals stay on
        // the line.
        written.add(partition.isGroupLine,
                    WritePartition(m_db, partition,
                                   QStringLiteral("status = '%1', rework_result_by = :staff, rework_result_date = %2")
                                       .arg(code, m_db.dialect().nowExpression()),
                                   {}, [&](db::Query& q) { q.bind(QStringLiteral(":staff"), m_staffId); }));
    }
    // Unlike an approval, a single reworked detail line is enough to move its group line. Only
    // detail lines are passed on, as a reworked group line already has its code from the write
    // above.
    switch (by) {
    case ReworkBy::TeamLeader:
        ReworkParentGroup(m_db, written.detailLines());
        break;
    case ReworkBy::Manager:
        ReworkParentGroupByManager(m_db, written.detailLines());
        break;
    case ReworkBy::ManagerFromDetailList:
        ReworkParentGroupAndJob(m_db, written.detailLines());
        // The samples follow once ReworkParentGroupAndJob has set the jobs back to 'P'.
        for (const auto& [job, sample] : written.samples())
            workflow::RollUpSampleStatus(m_db, sample, job);
        break;
    }
    transaction.commit();
    return written.run();
}

} // namespace pelmora::approval
