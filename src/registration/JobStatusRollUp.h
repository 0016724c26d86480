#pragma once

#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

// The stored status of a registered job and of its samples, worked out again from the statuses of
// the job's stored leaf lines (item lines and the items of group lines; a group line's own status
// never counts). Both run inside the caller's transaction, if one is open.
namespace pelmora::registration {

// Stores the job code (workflow::JobCodeFromStatuses) of every leaf line of the job, whatever its
// age, in sample_regis.status, with one read; leaves the stored status when no line decides a
// code. Returns the code written.
std::optional<QString> UpdateJobStatus(db::Database& db, qint64 jobId);

// Rolls the sample status of every numbered sample of the job up from its leaf lines in the
// recent-data window, as the shared sample roll-up does, with one grouped read for the job.
void UpdateSampleStatuses(db::Database& db, qint64 jobId);

} // namespace pelmora::registration
