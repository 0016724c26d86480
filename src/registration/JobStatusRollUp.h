#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

// The stored status of a registered job and of its samples, worked out again from the statuses of
// the job's stored leaf lines (item lines and the items of group lines; a group line's own status
// never counts). Both run inside the caller's transaction, if one is open.
namespace pelmora::registration {

// The job code that a set of leaf statuses gives, by the first that any line has of: "SE"; "P"
// for a line in progress ("AR", "P", "R", "RE", "RJ", "RM", "RR"); "A", "FA", "F", "CA", "C".
// Nothing when no status is one of these (lines all expired, or in a change request).
std::optional<QString> JobCodeFromStatuses(const QStringList& statuses);

// Stores the code of every leaf line of the job, whatever its age, in sample_regis.status, with
// one read; leaves the stored status when no line decides a code. Returns the code written.
std::optional<QString> UpdateJobStatus(db::Database& db, qint64 jobId);

// Rolls the sample status of every numbered sample of the job up from its leaf lines in the
// recent-data window, as the shared sample roll-up does, with one grouped read for the job.
void UpdateSampleStatuses(db::Database& db, qint64 jobId);

} // namespace pelmora::registration
