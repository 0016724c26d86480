/*
 * Approval and cancellation share one shape: drop repeated lines, lock the jobs, write each
 * partition of lines that agree on status and kind, and let WrittenLines keep which lines were
 * written. Counters, roll-ups and stamps read that record instead of the caller's list, so a
 * skipped line causes no follow-up. The roll-ups go from group to job to sample, and everything
 * sits in one transaction that commits last. Assignment approval and rework are handed to
 * ApprovalService instead.
 */
#include "approval/DetailApprovalService.h"

#include "approval/ApprovalRollUps.h"
#include "approval/LineWrites.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/MilestoneStamps.h"
#include "workflow/StatusCodes.h"
#include "workflow/StatusRollUp.h"

#include <map>

namespace pelmora::approval {

namespace {

const QString kResultEntered = QStringLiteral("RE");

// Goes by the status the line was listed with, because by the time the stamps and counters ask,
// the row itself already carries the new code.
bool listedResultEntered(const ApprovalTarget& line)
{
    return line.listedStatus == kResultEntered;
}

// Moves the detection counter of a line's MRL value row by one: up after an approval (an item
// line: its matrix's row of its item; a detail line: every group row of its matrix that holds its
// item), down after a cancellation, never below 0 (a detail line: only its own group's row).
class CounterMove {
public:
    enum class Direction { Up, Down };

    // The direction changes only text spliced in here: %1 is the new count, and %2 is empty for Up
    // but the own-group condition for Down. The ids stay bound, so one object can move many lines
    // one after the other.
    CounterMove(db::Database& db, Direction direction)
        : m_itemLine(db, QStringLiteral(
                             "UPDATE matrix_mrl_item_individual_values SET detected = %1"
                             " WHERE matrix_mrl_id = :matrix"
                             " AND item_id = (SELECT g.item_maintance_id FROM sample_regis_group g WHERE g.id = :line)")
                             .arg(newCount(direction))),
          m_detailLine(
              db, QStringLiteral(
                      "UPDATE matrix_mrl_item_group_values SET detected = %1"
                      " WHERE matrix_mrl_id = :matrix"
                      " AND item_id = (SELECT d.item_maintance_id FROM sample_regis_detail d WHERE d.id = :line)%2")
                      .arg(newCount(direction), direction == Direction::Up ? QString() : ownGroup()))
    {
    }

    // The line must have a matrixMrlId, which is dereferenced unchecked; both callers test it
    // first. isGroupLine also decides which table the line id is looked up in. If the matrix has
    // no value row for the item, the update matches nothing and no counter changes.
    void move(const ApprovalTarget& line)
    {
        db::Query& q = line.isGroupLine ? m_itemLine : m_detailLine;
        q.bind(QStringLiteral(":matrix"), *line.matrixMrlId).bind(QStringLiteral(":line"), line.lineId).exec();
    }

private:
    // A null counter counts as 0: it becomes 1 going up and 0 going down. Going down, 3 becomes 2
    // and 0 stays 0.
    static QString newCount(Direction direction)
    {
        return direction == Direction::Up
                   ? QStringLiteral("coalesce(detected, 0) + 1")
                   : QStringLiteral("CASE WHEN coalesce(detected, 0) > 0 THEN detected - 1 ELSE 0 END");
    }
    // Finds the group item through the detail line's parent group line. It reuses :line, so move()
    // binds the same two names in either direction.
    static QString ownGroup()
    {
        return QStringLiteral(" AND group_item_id = (SELECT g.group_item_maintance_id FROM sample_regis_detail d"
                              " JOIN sample_regis_group g ON g.id = d.sample_regis_group_id WHERE d.id = :line)");
    }

    db::Query m_itemLine;
    db::Query m_detailLine;
};

// The lines of a partition grouped by the detection number their approval records, as
// "CASE WHEN id IN (...) THEN :v0 ... END" with its values bound.
class RecordedDetections {
public:
    RecordedDetections(const db::Dialect& dialect, const LinePartition& partition)
    {
        std::map<qint64, QList<qint64>> linesByNumber;
        for (const ApprovalTarget* line : partition.lines) {
            if (const std::optional<qint64> number = RecordedDetection(*line))
                linesByNumber[*number] << line->lineId;
        }
        for (const auto& [number, ids] : linesByNumber)
            m_lists.push_back({number, db::BoundIdList(dialect, QStringLiteral("det%1_").arg(m_lists.size()), ids)});
    }

    QString expression() const
    {
        // A CASE needs at least one WHEN to be valid SQL, so without any recorded number the
        // column is set to plain NULL.
        if (m_lists.empty())
            return QStringLiteral("NULL");
        QString sql = QStringLiteral("CASE");
        for (std::size_t i = 0; i < m_lists.size(); ++i)
            sql += QStringLiteral(" WHEN id IN %1 THEN CAST(:detv%2 AS integer)")
                       .arg(m_lists[i].second.placeholders())
                       .arg(i);
        return sql + QStringLiteral(" END");
    }

    // Numbers the values by list index exactly as expression() does; the two must change together.
    // With no lists it binds nothing, which fits the plain NULL.
    void bindTo(db::Query& q) const
    {
        for (std::size_t i = 0; i < m_lists.size(); ++i) {
            m_lists[i].second.bindTo(q);
            q.bind(QStringLiteral(":detv%1").arg(i), m_lists[i].first);
        }
    }

private:
    std::vector<std::pair<qint64, db::BoundIdList>> m_lists;
};

// Keeps the order of the first list and appends what it lacks: 4, 7 joined with 7, 9 gives 4, 7,
// 9.
QList<qint64> joined(QList<qint64> first, const QList<qint64>& second)
{
    for (qint64 id : second) {
        if (!first.contains(id))
            first << id;
    }
    return first;
}

} // namespace

std::optional<qint64> RecordedDetection(const ApprovalTarget& line)
{
    if (!line.detection)
        return std::nullopt;
    if (line.storedCaution.isEmpty())
        return 1;
    // Only leading digits count: "2nd" is read as 2 and records 3. Without a leading digit the
    // text is empty, toLongLong gives 0, and 1 is recorded.
    qsizetype digits = 0;
    while (digits < line.detectionNumber.size() && line.detectionNumber.at(digits).isDigit())
        ++digits;
    return line.detectionNumber.left(digits).toLongLong() + 1;
}

// A lone "-" counts as no team leader, just like an empty name, so such a line is not held back.
bool IsTeamResultEntered(const QString& listedStatus, const QString& teamLeader)
{
    return listedStatus == kResultEntered && !teamLeader.isEmpty() && teamLeader != QLatin1String("-");
}

// The staff id is read from m_user, not from the parameter that was moved away. This relies on
// m_user being declared before m_staffId, since members are initialized in declaration order.
DetailApprovalService::DetailApprovalService(db::Database& db, ApprovalActor user)
    : m_db(db), m_user(std::move(user)), m_staffId(m_user.staffId)
{
}

ApprovalRun DetailApprovalService::approveResults(const std::vector<ApprovalTarget>& lines)
{
    return approve(lines, Stamps::Result);
}

ApprovalRun DetailApprovalService::approveFinal(const std::vector<ApprovalTarget>& lines)
{
    return approve(lines, Stamps::Final);
}

// The stamps value picks the right that is asked, the status code written and the columns stamped.
// A refusal returns before the transaction opens.
ApprovalRun DetailApprovalService::approve(const std::vector<ApprovalTarget>& lines, Stamps stamps)
{
    const ApprovalAction action =
        stamps == Stamps::Result ? ApprovalAction::LabApproveResults : ApprovalAction::FinalApprove;
    if (std::optional<ApprovalRun> refusal = ApprovalRun::refused(m_user, action))
        return *refusal;
    const std::vector<ApprovalTarget> distinct = DistinctLines(lines);
    WrittenLines written(distinct);
    const QString code = stamps == Stamps::Result ? QStringLiteral("A") : QStringLiteral("FA");
    db::Transaction transaction(m_db);
    // Comes after the transaction opens and before the first line write, so the jobs are held
    // while their lines and roll-ups change together.
    LockJobsOf(m_db, distinct);
    const QString now = m_db.dialect().nowExpression();
    // Each piece starts with a comma, so it can only follow the status assignment. The column
    // prefix becomes SQL text and must stay a literal: "approve_result" sets approve_result_by and
    // approve_result_date.
    const auto stamp = [&](const char* who) {
        return QStringLiteral(", %1_by = :staff, %1_date = %2").arg(QLatin1String(who), now);
    };
    for (const LinePartition& partition : PartitionsOf(distinct)) {
        // All lines of a partition share one status, so the stamps can be chosen once for the
        // whole statement.
        const bool resultEntered = partition.status == kResultEntered;
        QString assignments = QStringLiteral("status = :code");
        if (resultEntered)
            assignments += stamp("approve_result");
        if (stamps == Stamps::Result || resultEntered || partition.status == workflow::status::ApprovedResult)
            assignments += stamp("section_manager_approve") + stamp("lab_manager_approve");
        if (stamps == Stamps::Final)
            assignments += stamp("japan_manager_approve");
        const db::BoundIdList cautions(m_db.dialect(), QStringLiteral("caution"),
                                       partition.ids([](const ApprovalTarget& l) { return l.caution; }));
        const RecordedDetections detections(m_db.dialect(), partition);
        const bool marks = stamps == Stamps::Result && resultEntered;
        // Both columns are rewritten for every line of the partition. A CASE without ELSE yields
        // NULL, so a line that has no caution or detection now loses a value stored earlier.
        if (marks)
            assignments += QStringLiteral(", caution = CASE WHEN id IN %1 THEN 'Y' END, detected = %2")
                               .arg(cautions.placeholders(), detections.expression());
        // The bindings mirror the text built above: the caution and detection placeholders exist
        // only when marks is set.
        written.add(partition.isGroupLine, WritePartition(m_db, partition, assignments, {}, [&](db::Query& q) {
                        q.bind(QStringLiteral(":code"), code).bind(QStringLiteral(":staff"), m_staffId);
                        if (marks) {
                            cautions.bindTo(q);
                            detections.bindTo(q);
                        }
                    }));
    }
    // Counting belongs to the result approval alone, so a line that later gets its final approval
    // too is not counted twice.
    if (stamps == Stamps::Result) {
        CounterMove counter(m_db, CounterMove::Direction::Up);
        for (const ApprovalTarget* line : written.lines()) {
            if (listedResultEntered(*line) && line->caution && line->applyMrl && line->matrixMrlId)
                counter.move(*line);
        }
    }

    // The groups get their status before the jobs are looked at, because the jobs are then found
    // through the item lines together with these same groups.
    const QList<qint64> groups = written.groupLinesOfDetails();
    RollUpGroupStatusIgnoringCancelled(m_db, groups, code);
    SetJobStatusWhenAllTestLines(m_db, joined(written.itemLines(), groups), code);
    SetJobStatusWhenAllByRole(m_db, written.jobs(), m_user.role);
    for (const auto& [job, sample] : written.samples(listedResultEntered))
        workflow::StampDateEntry(m_db, sample, workflow::Milestone::ApproveResult);
    for (const auto& [job, sample] : written.samples()) {
        workflow::StampDateEntry(m_db, sample, workflow::Milestone::Approve);
        workflow::RollUpSampleStatus(m_db, sample, job);
        workflow::StampLastApproval(m_db, sample, m_staffId);
    }
    if (stamps == Stamps::Result)
        MarkApprovedJobs(m_db, m_staffId);
    else
        MarkFinalApprovedJobs(m_db, m_staffId);
    transaction.commit();
    return written.run();
}

ApprovalRun DetailApprovalService::approveAssignment(const std::vector<ApprovalTarget>& lines)
{
    return ApprovalService(m_db, m_user).approveAssignment(lines, LineWindow::Whole);
}

ApprovalRun DetailApprovalService::rework(const std::vector<ApprovalTarget>& lines)
{
    return ApprovalService(m_db, m_user).rework(lines, ReworkBy::ManagerFromDetailList);
}

ApprovalRun DetailApprovalService::cancel(const std::vector<ApprovalTarget>& lines)
{
    if (std::optional<ApprovalRun> refusal = ApprovalRun::refused(m_user, ApprovalAction::LabCancel))
        return *refusal;
    std::vector<ApprovalTarget> distinct;
    // Filtering before WrittenLines is built keeps lines already cancelled out of the writes, out
    // of the skipped samples and away from a second counter decrease.
    for (const ApprovalTarget& line : DistinctLines(lines)) {
        if (line.listedStatus != workflow::status::Canceled)
            distinct.push_back(line);
    }
    WrittenLines written(distinct);
    db::Transaction transaction(m_db);
    LockJobsOf(m_db, distinct);
    for (const LinePartition& partition : PartitionsOf(distinct))
        written.add(partition.isGroupLine, WritePartition(m_db, partition, QStringLiteral("status = 'C'")));
    CounterMove counter(m_db, CounterMove::Direction::Down);
    // Undoing goes by the stored caution, which is what the earlier approval recorded; the caution
    // computed for the list now may differ from it.
    for (const ApprovalTarget* line : written.lines()) {
        if (line->storedCaution == QLatin1String("Y") && line->applyMrl && line->matrixMrlId)
            counter.move(*line);
    }

    // Cancelling can remove the last line that held a group back: with lines at A, A and RE,
    // cancelling the RE line lets the group become A. The jobs go through the same steps
    // afterwards.
    const QList<qint64> groups = written.groupLinesOfDetails();
    RollUpGroupStatusIgnoringCancelled(m_db, groups, QStringLiteral("A"));
    RollUpGroupStatusIgnoringCancelled(m_db, groups, QStringLiteral("FA"));
    FinishGroupWhenAllFinished(m_db, groups);
    CancelGroupWhenAllCancelled(m_db, groups);
    const QList<qint64> testLines = joined(written.itemLines(), groups);
    SetJobStatusWhenAllTestLines(m_db, testLines, QStringLiteral("A"));
    SetJobStatusWhenAllTestLines(m_db, testLines, QStringLiteral("FA"));
    FinishJobWhenAllTestLinesFinished(m_db, testLines);
    CancelJobWhenAllCancelled(m_db, testLines);
    for (const auto& [job, sample] : written.samples())
        workflow::RollUpSampleStatus(m_db, sample, job);
    transaction.commit();
    return written.run();
}

} // namespace pelmora::approval
