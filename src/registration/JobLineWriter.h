#pragma once

#include "registration/SampleRecord.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::registration {

// The stored job whose lines are written, and what every written row takes from the save.
struct JobLineTarget {
    qint64 jobId = 0;
    QString isoScope;   // the scope every written line and group item takes
    qint64 staffId = 0; // who saves
};

// Writes every line and group item of the job's samples, inside the caller's transaction: a stored
// row (with an Id) is updated, a new one inserted. An update rewrites only the sample's identity
// and texts, the amount, the order number, the MRL matrix values and the scope (a group item: the
// MRL values, order number and scope); status, results, methods, analysts and limits of a stored
// row stay as stored. A new item line or group item in "P" whose item is of the approved-on-entry
// type is stored approved ('A', result and unit "-", result date now). Every written row gets its
// ISO marks (IdIso) anew. For every numbered sample, after its lines: rows without an approval
// stamp take the date and approver of the sample's latest stamped row, every row of the sample
// takes its first chemist, and the sample ID's booking becomes used ('F'), whichever series booked it.
// Samples without lines are skipped, and nothing is deleted. An update that finds no row (the
// line was deleted meanwhile) throws DbError, so that the save rolls back.
void SaveTestLines(db::Database& db, const JobLineTarget& target, const QList<SampleRecord>& samples);

} // namespace pelmora::registration
