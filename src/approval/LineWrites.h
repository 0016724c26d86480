#pragma once

#include "approval/ApprovalService.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace pelmora::db {
class Database;
class Query;
}

// The compare-and-set writes of listed lines that the approval services share: a line acted on
// once whatever number of list rows it stood in, the lines of one table and listed status written by
// one statement that carries that status, and what follows from the lines that were written.
namespace pelmora::approval {

// "sample_regis_group" for an item line, else "sample_regis_detail".
QString LineTableOf(bool isGroupLine);

// One line acted on once, whatever number of list rows it stood in (once per table and id).
std::vector<ApprovalTarget> DistinctLines(const std::vector<ApprovalTarget>& lines);

// Locks the jobs of the lines until the caller's transaction ends, before any of the lines is
// written, as every writer of a job and its lines does (workflow::LockJobs): an action on lines
// writes their jobs' statuses after them.
void LockJobsOf(db::Database& db, const std::vector<ApprovalTarget>& lines);

// The lines of one table listed with one status: written by one statement.
struct LinePartition {
    bool isGroupLine = false;
    QString status;
    std::vector<const ApprovalTarget*> lines;

    QList<qint64> ids(const std::function<bool(const ApprovalTarget&)>& which = {}) const;
};
std::vector<LinePartition> PartitionsOf(const std::vector<ApprovalTarget>& lines);

// "UPDATE <table> SET <assignments> WHERE id IN (...) AND status = <listed><condition> RETURNING id".
// Further values of the assignments are bound by `bindMore`. Returns the ids written.
QSet<qint64> WritePartition(db::Database& db, const LinePartition& partition, const QString& assignments,
                            const QString& condition = {}, const std::function<void(db::Query&)>& bindMore = {});

// The lines written and the lines skipped, and what follows from the written ones.
class WrittenLines {
public:
    explicit WrittenLines(const std::vector<ApprovalTarget>& lines) : m_lines(lines) {}

    void add(bool isGroupLine, const QSet<qint64>& ids);
    bool contains(const ApprovalTarget& line) const { return m_written.contains({line.isGroupLine, line.lineId}); }

    std::vector<const ApprovalTarget*> lines() const;
    QList<qint64> itemLines() const;
    QList<qint64> groupLinesOfDetails() const;
    QList<qint64> detailLines() const;
    QList<qint64> jobs() const;
    // The samples of the written lines, each with its job; `which` narrows the lines.
    QList<std::pair<qint64, QString>> samples(const std::function<bool(const ApprovalTarget&)>& which = {}) const;
    // The lines written, and the samples of the lines that another user changed meanwhile.
    ApprovalRun run() const;

private:
    QList<qint64> distinct(const std::function<std::optional<qint64>(const ApprovalTarget&)>& idOf) const;

    const std::vector<ApprovalTarget>& m_lines;
    QSet<std::pair<bool, qint64>> m_written;
};

} // namespace pelmora::approval
