/*
 * Writes listed lines only where they still have their listed status, and works out what follows
 * from those that were hit. A caller drops repeats with DistinctLines, locks the jobs, writes each
 * partition and hands the returned ids to WrittenLines, which then answers for lines, jobs and
 * samples. Partitions and WrittenLines refer to the caller's vector instead of copying it, so that
 * vector must outlive them and stay unchanged.
 */
#include "approval/LineWrites.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "workflow/JobLocks.h"

#include <algorithm>

namespace pelmora::approval {

QString LineTableOf(bool isGroupLine)
{
    return isGroupLine ? QStringLiteral("sample_regis_group") : QStringLiteral("sample_regis_detail");
}

std::vector<ApprovalTarget> DistinctLines(const std::vector<ApprovalTarget>& lines)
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

void LockJobsOf(db::Database& db, const std::vector<ApprovalTarget>& lines)
{
    QList<qint64> jobs;
    for (const ApprovalTarget& line : lines)
        jobs << line.jobId;
    workflow::LockJobs(db, jobs);
}

QList<qint64> LinePartition::ids(const std::function<bool(const ApprovalTarget&)>& which) const
{
    QList<qint64> ids;
    for (const ApprovalTarget* line : lines) {
        if (!which || which(*line))
            ids << line->lineId;
    }
    return ids;
}

std::vector<LinePartition> PartitionsOf(const std::vector<ApprovalTarget>& lines)
{
    // Two item lines in "SE" and a detail line in "SE" give two partitions, as one UPDATE can name
    // only one table and one listed status.
    std::vector<LinePartition> partitions;
    for (const ApprovalTarget& line : lines) {
        auto found = std::find_if(partitions.begin(), partitions.end(), [&](const LinePartition& p) {
            return p.isGroupLine == line.isGroupLine && p.status == line.listedStatus;
        });
        // insert() may move the elements and so invalidate the old iterator; its return value
        // points to the new partition.
        if (found == partitions.end())
            found = partitions.insert(partitions.end(), LinePartition{line.isGroupLine, line.listedStatus, {}});
        found->lines.push_back(&line);
    }
    return partitions;
}

QSet<qint64> WritePartition(db::Database& db, const LinePartition& partition, const QString& assignments,
                            const QString& condition, const std::function<void(db::Query&)>& bindMore)
{
    const db::BoundIdList ids(db.dialect(), QStringLiteral("line"), partition.ids());
    // The condition is added directly behind :listed, so a condition that is not empty has to
    // begin with a space and "AND".
    db::Query q(db, QStringLiteral("UPDATE %1 SET %2 WHERE id IN %3 AND status = :listed%4 RETURNING id")
                        .arg(LineTableOf(partition.isGroupLine), assignments, ids.placeholders(), condition));
    ids.bindTo(q);
    q.bind(QStringLiteral(":listed"), partition.status);
    if (bindMore)
        bindMore(q);
    q.exec();
    // RETURNING yields just the rows that matched, so a line whose status changed meanwhile is
    // missing here and later counts as skipped.
    QSet<qint64> written;
    while (q.next())
        written.insert(q.int64(0));
    return written;
}

void WrittenLines::add(bool isGroupLine, const QSet<qint64>& ids)
{
    for (qint64 id : ids)
        m_written.insert({isGroupLine, id});
}

std::vector<const ApprovalTarget*> WrittenLines::lines() const
{
    // Walks the caller's list rather than the set, because a QSet has no fixed order.
    std::vector<const ApprovalTarget*> written;
    for (const ApprovalTarget& line : m_lines) {
        if (contains(line))
            written.push_back(&line);
    }
    return written;
}

QList<qint64> WrittenLines::itemLines() const
{
    return distinct([](const ApprovalTarget& line) {
        return line.isGroupLine ? std::optional<qint64>(line.lineId) : std::nullopt;
    });
}

QList<qint64> WrittenLines::groupLinesOfDetails() const
{
    return distinct(
        [](const ApprovalTarget& line) { return line.isGroupLine ? std::optional<qint64>() : line.groupLineId; });
}

QList<qint64> WrittenLines::detailLines() const
{
    return distinct(
        [](const ApprovalTarget& line) { return line.isGroupLine ? std::optional<qint64>() : line.lineId; });
}

QList<qint64> WrittenLines::jobs() const
{
    return distinct([](const ApprovalTarget& line) { return std::optional<qint64>(line.jobId); });
}

QList<std::pair<qint64, QString>> WrittenLines::samples(const std::function<bool(const ApprovalTarget&)>& which) const
{
    QList<std::pair<qint64, QString>> samples;
    for (const ApprovalTarget* line : lines()) {
        // The job is part of the key, so the same sample ID in two jobs gives two entries.
        if ((!which || which(*line)) && !samples.contains({line->jobId, line->sampleNo}))
            samples.append({line->jobId, line->sampleNo});
    }
    return samples;
}

ApprovalRun WrittenLines::run() const
{
    ApprovalRun run;
    run.changed = int(m_written.size());
    // A sample with one line written and another skipped is still named, once. With 3 lines of
    // which 2 were written, changed is 2 and the third line's sample is listed.
    for (const ApprovalTarget& line : m_lines) {
        if (!contains(line) && !run.skippedSamples.contains(line.sampleNo))
            run.skippedSamples << line.sampleNo;
    }
    return run;
}

QList<qint64> WrittenLines::distinct(const std::function<std::optional<qint64>(const ApprovalTarget&)>& idOf) const
{
    QList<qint64> ids;
    for (const ApprovalTarget* line : lines()) {
        const std::optional<qint64> id = idOf(*line);
        // An empty ID leaves the line out, which is how the callers pick item or detail lines.
        if (id && !ids.contains(*id))
            ids << *id;
    }
    return ids;
}

} // namespace pelmora::approval
