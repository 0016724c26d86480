#pragma once

#include "registration/WorkLineLayout.h"
#include "workflow/TestLineRecord.h"

#include <optional>

namespace pelmora::db {
class Database;
}

// Removing a line or a member item from the analysis selection's working lines. What is stored
// leaves the database at once, not with the job's save: the rows, their ISO links and split rows
// are deleted, the group line's status, the sample's and the job's are rolled up, all in one
// transaction; the working list changes only once it has committed.
namespace pelmora::registration {

// True when removing the row would leave the sample without any item: the only line is a single
// item, or the row is the only line's group row, or the only member of the only line.
bool RemovalWouldEmptySample(const QList<workflow::TestLineRecord>& lines, const WorkLineRow& row);

// The job whose stored rows a removal touches, and who removes.
struct RemovalJob {
    std::optional<qint64> jobId{}; // empty while the job is not stored
    qint64 staffId = 0;
};

struct WorkLineRemoval {
    // "Approved" or "Final Approved" when the removal left the job with all its lines so.
    std::optional<QString> jobStatusText;
};

// Removes the row (nothing when empty) from the lines: a line with all its members, or one member;
// a group line loses its last member with it. A group line that keeps members is charged no more
// than their sum and by its items ("N"); group lines take the rolled-up status of their members.
// Then a stored job whose leaf lines are all approved (final approved) and whose status is not yet
// so takes that status, stamped with the staff. Throws DbError with the lines as they were.
WorkLineRemoval RemoveWorkLineRow(db::Database& db, QList<workflow::TestLineRecord>& lines,
                                  const std::optional<WorkLineRow>& row, const RemovalJob& job);

} // namespace pelmora::registration
