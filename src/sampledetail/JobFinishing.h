#pragma once

#include <QtGlobal>

namespace pelmora::db {
class Database;
}

// What the print log and the JBI update share when they finish the work of a job.
namespace pelmora::sampledetail {

// Locks the job's row until the end of the caller's transaction, before any of its lines is
// written (workflow::LockJobs), so that two users finishing samples of one job finish one after the
// other and the second sees the first's lines. False when the job is gone.
bool LockJobForFinishing(db::Database& db, qint64 jobId);

// The job becomes 'F' when it has live leaf lines in the recent-data window (item lines with
// order_no <> 0 and detail lines, not cancelled) and every one of them is 'F'; otherwise its status
// stays as it is. Returns whether the job is finished now.
bool FinishJobIfAllLinesFinished(db::Database& db, qint64 jobId);

} // namespace pelmora::sampledetail
