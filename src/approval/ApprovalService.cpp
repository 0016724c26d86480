#include "approval/ApprovalService.h"

#include "approval/ApprovalRollUps.h"
#include "catalogue/CodeTables.h"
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

QString tableOf(bool isGroupLine)
{
    return isGroupLine ? QStringLiteral("sample_regis_group") : QStringLiteral("sample_regis_detail");
}

// The lines of one table listed with one status: written by one statement.
struct Partition {
    bool isGroupLine = false;
    QString status;
    std::vector<const ApprovalTarget*> lines;

    QList<qint64> ids(const std::function<bool(const ApprovalTarget&)>& which = {}) const
    {
        QList<qint64> ids;
        for (const ApprovalTarget* line : lines) {
            if (!which || which(*line))
                ids << line->lineId;
        }
        return ids;
    }
};

// One line acted on once, whatever number of list rows it stood in.
std::vector<ApprovalTarget> distinctLines(const std::vector<ApprovalTarget>& lines)
{
    QSet<std::pair<bool, qint64>> seen;
    std::vector<ApprovalTarget> distinct;
    for (const ApprovalTarget& line : lines) {
        if (!seen.contains({line.isGroupLine, line.lineId})) {
            seen.insert({line.isGroupLine, line.lineId});
            distinct.push_back(line);
        }
    }
    return distinct;
}

std::vector<Partition> partitionsOf(const std::vector<ApprovalTarget>& lines)
{
    std::vector<Partition> partitions;
    for (const ApprovalTarget& line : lines) {
        auto found = std::find_if(partitions.begin(), partitions.end(), [&](const Partition& p) {
            return p.isGroupLine == line.isGroupLine && p.status == line.listedStatus;
        });
        if (found == partitions.end())
            found = partitions.insert(partitions.end(), Partition{line.isGroupLine, line.listedStatus, {}});
        found->lines.push_back(&line);
    }
    return partitions;
}

// A compare-and-set write of one partition: "UPDATE <table> SET <assignments> WHERE id IN (...)
// AND status = <listed><condition> RETURNING id". Further id lists of the assignments are bound by
// `bindMore`. Returns the ids written.
QSet<qint64> writePartition(db::Database& db, const Partition& partition, const QString& assignments, const QString& condition,
                            const std::function<void(db::Query&)>& bindMore = {})
{
    const db::BoundIdList ids(QStringLiteral("line"), partition.ids());
    db::Query q(db, QStringLiteral("UPDATE %1 SET %2 WHERE id IN %3 AND status = :listed%4 RETURNING id")
                        .arg(tableOf(partition.isGroupLine), assignments, ids.placeholders(), condition));
    ids.bindTo(q);
    q.bind(QStringLiteral(":listed"), partition.status);
    if (bindMore)
        bindMore(q);
    q.exec();
    QSet<qint64> written;
    while (q.next())
        written.insert(q.int64(0));
    return written;
}

// The lines written and the lines skipped, and what follows from the written ones.
class Written {
public:
    explicit Written(const std::vector<ApprovalTarget>& lines) : m_lines(lines) {}

    void add(bool isGroupLine, const QSet<qint64>& ids)
    {
        for (qint64 id : ids)
            m_written.insert({isGroupLine, id});
    }
    bool contains(const ApprovalTarget& line) const { return m_written.contains({line.isGroupLine, line.lineId}); }

    std::vector<const ApprovalTarget*> lines() const
    {
        std::vector<const ApprovalTarget*> written;
        for (const ApprovalTarget& line : m_lines) {
            if (contains(line))
                written.push_back(&line);
        }
        return written;
    }
    QList<qint64> groupLinesOfDetails() const
    {
        return distinct([](const ApprovalTarget& line) { return line.isGroupLine ? std::optional<qint64>() : line.groupLineId; });
    }
    QList<qint64> detailLines() const
    {
        return distinct([](const ApprovalTarget& line) { return line.isGroupLine ? std::optional<qint64>() : line.lineId; });
    }
    QList<qint64> jobs() const
    {
        return distinct([](const ApprovalTarget& line) { return std::optional<qint64>(line.jobId); });
    }
    // The samples of the written lines, each with its job.
    QList<std::pair<qint64, QString>> samples() const
    {
        QList<std::pair<qint64, QString>> samples;
        for (const ApprovalTarget* line : lines()) {
            if (!samples.contains({line->jobId, line->sampleNo}))
                samples.append({line->jobId, line->sampleNo});
        }
        return samples;
    }
    ApprovalRun run() const
    {
        ApprovalRun run;
        run.changed = int(m_written.size());
        for (const ApprovalTarget& line : m_lines) {
            if (!contains(line) && !run.skippedSamples.contains(line.sampleNo))
                run.skippedSamples << line.sampleNo;
        }
        return run;
    }

private:
    QList<qint64> distinct(const std::function<std::optional<qint64>(const ApprovalTarget&)>& idOf) const
    {
        QList<qint64> ids;
        for (const ApprovalTarget* line : lines()) {
            const std::optional<qint64> id = idOf(*line);
            if (id && !ids.contains(*id))
                ids << *id;
        }
        return ids;
    }

    const std::vector<ApprovalTarget>& m_lines;
    QSet<std::pair<bool, qint64>> m_written;
};

// Raises the detection counter of the line's MRL value row and returns the line's ordinal: the
// counter's new value, or 1 when no value row matches. One statement, so that two approvals of
// lines of one value row never get the same ordinal.
class DetectionCounter {
public:
    explicit DetectionCounter(db::Database& db)
        : m_itemLine(db, QStringLiteral(
              "UPDATE matrix_mrl_item_individual_values SET detected = coalesce(detected, 0) + 1"
              " WHERE matrix_mrl_id = :matrix AND item_id = (SELECT g.item_maintance_id FROM sample_regis_group g WHERE g.id = :line)"
              " RETURNING detected")),
          m_detailLine(db, QStringLiteral(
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

    void count(const ApprovalTarget& line)
    {
        db::Query& raise = line.isGroupLine ? m_itemLine : m_detailLine;
        raise.bind(QStringLiteral(":matrix"), *line.matrixMrlId).bind(QStringLiteral(":line"), line.lineId).exec();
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

void stampMilestone(db::Database& db, const JobSamples& samples, workflow::Milestone milestone)
{
    for (const auto& [job, sample] : samples)
        workflow::StampDateEntry(db, sample, milestone);
}

} // namespace

ApprovalTarget TargetOf(const ApprovalLine& line)
{
    return {.lineId = line.lineId,
            .isGroupLine = line.isGroupLine,
            .groupLineId = line.groupLineId,
            .jobId = line.jobId,
            .sampleNo = line.sampleNo,
            .listedStatus = line.status,
            .matrixMrlId = line.matrixMrlId,
            .caution = line.marks.caution,
            .detection = line.marks.detection};
}

TeamLeaderTabApproval TeamLeaderTabApprovalFor(const QString& roleCode)
{
    if (roleCode == QLatin1String("TL"))
        return TeamLeaderTabApproval::ApprovedResult;
    if (roleCode == QLatin1String("SM") || roleCode == QLatin1String("SSD"))
        return TeamLeaderTabApproval::Approved;
    return TeamLeaderTabApproval::Nothing;
}

ApprovalService::ApprovalService(db::Database& db, qint64 staffId) : m_db(db), m_staffId(staffId) {}

ApprovalRun ApprovalService::approveResultsAsTeamLeader(const std::vector<ApprovalTarget>& lines)
{
    const std::vector<ApprovalTarget> distinct = distinctLines(lines);
    Written written(distinct);
    db::Transaction transaction(m_db);
    const QString now = m_db.dialect().nowExpression();
    for (const Partition& partition : partitionsOf(distinct)) {
        written.add(partition.isGroupLine,
                    writePartition(m_db, partition,
                                   QStringLiteral("status = 'AR', approve_result_by = :staff, approve_result_date = %1").arg(now), {},
                                   [&](db::Query& q) { q.bind(QStringLiteral(":staff"), m_staffId); }));
    }
    RollUpGroupStatus(m_db, written.groupLinesOfDetails(), QStringLiteral("AR"));
    stampMilestone(m_db, written.samples(), workflow::Milestone::ApproveResult);
    transaction.commit();
    return written.run();
}

ApprovalRun ApprovalService::approveResults(const std::vector<ApprovalTarget>& lines, TeamLeaderStamp stamp)
{
    const std::vector<ApprovalTarget> distinct = distinctLines(lines);
    Written written(distinct);
    db::Transaction transaction(m_db);
    const QString now = m_db.dialect().nowExpression();
    for (const Partition& partition : partitionsOf(distinct)) {
        const db::BoundIdList cautions(QStringLiteral("caution"), partition.ids([](const ApprovalTarget& l) { return l.caution; }));
        const db::BoundIdList firstOfNoMatrix(QStringLiteral("single"), partition.ids([](const ApprovalTarget& l) {
            return l.detection && !l.matrixMrlId;
        }));
        QString assignments = QStringLiteral("status = 'A', section_manager_approve_by = :staff, section_manager_approve_date = %1,"
                                             " lab_manager_approve_by = :staff, lab_manager_approve_date = %1,"
                                             " caution = CASE WHEN id IN %2 THEN 'Y' END, detected = CASE WHEN id IN %3 THEN 1 END")
                                  .arg(now, cautions.placeholders(), firstOfNoMatrix.placeholders());
        if (stamp == TeamLeaderStamp::With)
            assignments += QStringLiteral(", approve_result_by = :staff, approve_result_date = %1").arg(now);
        written.add(partition.isGroupLine, writePartition(m_db, partition, assignments, {}, [&](db::Query& q) {
                        q.bind(QStringLiteral(":staff"), m_staffId);
                        cautions.bindTo(q);
                        firstOfNoMatrix.bindTo(q);
                    }));
    }
    DetectionCounter counter(m_db);
    for (const ApprovalTarget* line : written.lines()) {
        if (line->detection && line->matrixMrlId)
            counter.count(*line);
    }
    RollUpGroupStatus(m_db, written.groupLinesOfDetails(), QStringLiteral("A"));
    const JobSamples samples = written.samples();
    stampMilestone(m_db, samples, workflow::Milestone::Approve);
    SetJobStatusWhenAll(m_db, written.jobs(), QStringLiteral("A"), LineWindow::Recent);
    for (const auto& [job, sample] : samples) {
        workflow::RollUpSampleStatus(m_db, sample, job);
        workflow::StampLastApproval(m_db, sample, m_staffId);
    }
    transaction.commit();
    return written.run();
}

ApprovalRun ApprovalService::approveAssignment(const std::vector<ApprovalTarget>& lines)
{
    const std::vector<ApprovalTarget> distinct = distinctLines(lines);
    Written written(distinct);
    db::Transaction transaction(m_db);
    const QString now = m_db.dialect().nowExpression();
    const auto bindStaffAndType = [&](db::Query& q) {
        q.bind(QStringLiteral(":staff"), m_staffId).bind(QStringLiteral(":auto_type"), catalogue::kAutoApprovedItemTypeId);
    };
    const QString autoApproved = QStringLiteral("EXISTS (SELECT 1 FROM item_maintance i WHERE i.id = %1.item_maintance_id"
                                                " AND i.item_type_id = :auto_type)");
    for (const Partition& partition : partitionsOf(distinct)) {
        const QString isAutoApproved = autoApproved.arg(tableOf(partition.isGroupLine));
        written.add(partition.isGroupLine,
                    writePartition(m_db, partition,
                                   QStringLiteral("status = 'A', result = '-', unit = '-', result_date = %1, process_date = %1,"
                                                  " approve_assignment_by = :staff, approve_assignment_date = %1,"
                                                  " approve_result_by = :staff, approve_result_date = %1,"
                                                  " section_manager_approve_by = :staff, section_manager_approve_date = %1,"
                                                  " lab_manager_approve_by = :staff, lab_manager_approve_date = %1")
                                       .arg(now),
                                   QStringLiteral(" AND ") + isAutoApproved, bindStaffAndType));
        written.add(partition.isGroupLine,
                    writePartition(m_db, partition,
                                   QStringLiteral("status = 'P', process_date = %1, approve_assignment_by = :staff,"
                                                  " approve_assignment_date = %1")
                                       .arg(now),
                                   QStringLiteral(" AND NOT ") + isAutoApproved, bindStaffAndType));
    }
    RollUpGroupStatus(m_db, written.groupLinesOfDetails(), QStringLiteral("P"));
    const JobSamples samples = written.samples();
    stampMilestone(m_db, samples, workflow::Milestone::ApproveAssignment);
    SetJobStatusWhenAll(m_db, written.jobs(), QStringLiteral("P"), LineWindow::Recent);
    for (const auto& [job, sample] : samples)
        workflow::RollUpSampleStatus(m_db, sample, job);
    transaction.commit();
    return written.run();
}

ApprovalRun ApprovalService::rework(const std::vector<ApprovalTarget>& lines, ReworkBy by)
{
    const std::vector<ApprovalTarget> distinct = distinctLines(lines);
    Written written(distinct);
    db::Transaction transaction(m_db);
    const QString code = by == ReworkBy::TeamLeader ? QStringLiteral("RR") : QStringLiteral("RM");
    for (const Partition& partition : partitionsOf(distinct)) {
        written.add(partition.isGroupLine,
                    writePartition(m_db, partition,
                                   QStringLiteral("status = '%1', rework_result_by = :staff, rework_result_date = %2")
                                       .arg(code, m_db.dialect().nowExpression()),
                                   {}, [&](db::Query& q) { q.bind(QStringLiteral(":staff"), m_staffId); }));
    }
    if (by == ReworkBy::TeamLeader)
        ReworkParentGroup(m_db, written.detailLines());
    else
        ReworkParentGroupByManager(m_db, written.detailLines());
    transaction.commit();
    return written.run();
}

} // namespace pelmora::approval
