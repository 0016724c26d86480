#pragma once

#include <QList>

namespace pelmora::db {
class Database;
}

namespace pelmora::workflow {

// The jobs that one statement names, locking or setting them: far below the bound-value limits of
// both engines.
inline constexpr qsizetype kJobsPerStatement = 500;

// The one order of the writers of a job and its lines (a certificate print, the expiry, a replace
// of certificate fields, the approvals of lines, a job's own approvals and its save, which lock it
// by updating it): the job's row first, then its lines. Two writers of one job then take turns on
// its row and never each hold lines that the other waits for, which PostgreSQL would end as a
// deadlock, failing one of them.
//
// Locks the rows of the jobs until the caller's transaction ends, in the order of their ids, so
// that writers of several jobs lock them in one order too; on PostgreSQL as an update of the rows
// locks them (a new row that refers to a job does not wait), on SQLite by the write lock that the
// transaction already holds. Returns the ids of those jobs that exist, in that order.
QList<qint64> LockJobs(db::Database& db, const QList<qint64>& jobIds);

} // namespace pelmora::workflow
