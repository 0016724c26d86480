#pragma once

#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

// What the print log and the JBI update share when they finish the work of a job.
namespace pelmora::sampledetail {

// Locks the job's row until the end of the caller's transaction (PostgreSQL: FOR UPDATE; SQLite:
// the write lock that the transaction already holds), so that two users finishing samples of one
// job finish one after the other and the second sees the first's lines. False when the job is gone.
bool LockJobForFinishing(db::Database& db, qint64 jobId);

// The job becomes 'F' when it has live leaf lines in the recent-data window (item lines with
// order_no <> 0 and detail lines, not cancelled) and every one of them is 'F'; otherwise its status
// stays as it is. Returns whether the job is finished now.
bool FinishJobIfAllLinesFinished(db::Database& db, qint64 jobId);

// The job follows its live leaf lines in the window after the JBI update: 'F' when every one is
// 'F', else 'FA' when every one is 'FA' or 'F'. It is never set back, and a job without live lines
// keeps its status. Returns the status written, nothing when the job stays as it was.
std::optional<QString> RaiseJobToItsLines(db::Database& db, qint64 jobId);

} // namespace pelmora::sampledetail
