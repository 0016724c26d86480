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

} // namespace pelmora::registration
