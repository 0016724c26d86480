#pragma once

#include "registration/JobHeader.h"

namespace pelmora::db {
class Database;
}

// The job header (sample_regis) and the JobHeader fields it maps to. The save writes the same
// fields back to the same columns.
namespace pelmora::registration {

// The header of the job of that kind and batch number, with the names of its registering and
// physical-check staff, its customer and its currency; nothing when there is no such job. A job
// whose staff, customer or currency row is missing is still found (the names are then empty).
std::optional<JobHeader> ReadJobHeader(db::Database& db, const QString& regisFlag, const QString& batchNo);

// Inserts the header of a new job with status 'SE', stamped with the staff and the server's time,
// and returns its id. The names, Id and Status of the header are not written.
qint64 InsertJobHeader(db::Database& db, const JobHeader& header, qint64 staffId);

// Rewrites every column of the stored job's header that the window edits (its commodity emptied),
// stamped as updated by the staff. False when no job has the header's Id any more.
bool UpdateJobHeader(db::Database& db, const JobHeader& header, qint64 staffId);

} // namespace pelmora::registration
