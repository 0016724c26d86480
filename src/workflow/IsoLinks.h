#pragma once

#include <QList>
#include <QString>

namespace pelmora::db {
class Database;
}

// ISO accreditation marks of a job's lines (iso_sample) and the ISO scope of lines and jobs.
namespace pelmora::workflow {

// Rewrites the marks of an item or group line from a comma-separated list of iso_master ids and
// sets the line's scope, in one Transaction (a savepoint inside the caller's). An empty list is
// replaced by "0" in the caller's variable and removes every mark; ids that name no mark, and 0,
// are skipped; an id given twice links once. A list that is not made of whole numbers is refused
// with a DbError before anything changes.
void LinkIsoToGroup(db::Database& db, QString& isoIds, qint64 lineId, const QString& scope);
// The same for a detail line; the marks of its group line stay as they are.
void LinkIsoToDetail(db::Database& db, QString& isoIds, qint64 detailId, const QString& scope);

// The mark ids of an ISO id list, in list order. Throws DbError when a part is not a whole number.
QList<qint64> ParseIsoIdList(const QString& isoIds);

// The laboratory's current scope: the newest iso_spoce row ("" when there is none).
QString BatchScope(db::Database& db);
// The scope of a job: that of its first line (by line id), or the current scope when the job has
// no line or that line has no scope. The job is named by its id, or by its kind ('L' or 'I') and
// batch number; an empty batch number gives the current scope.
QString BatchScope(db::Database& db, qint64 jobId);
QString BatchScope(db::Database& db, const QString& regisFlag, const QString& batchNo);

// True when any line or detail line of the job has an ISO mark.
bool BatchHasIso(db::Database& db, qint64 jobId);

} // namespace pelmora::workflow
