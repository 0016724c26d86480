#pragma once

#include "registration/JobModel.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::registration {

// True when every sample ID that the job in memory carries (blank and "N/A" ones aside) stands on
// a stored line. Two samples with one ID count as one number. Asks nothing when no sample has an
// ID. NEW, loading a job and closing the window refuse to go on while it is false, so that a
// sample ID given in memory is not lost.
bool SampleIdsAreStored(db::Database& db, const JobModel& model);

} // namespace pelmora::registration
