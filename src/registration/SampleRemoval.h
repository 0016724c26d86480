#pragma once

#include "registration/SampleRecord.h"

namespace pelmora::db {
class Database;
}

// Removing a stored sample from its job in the database (the job in memory loses the sample
// through SampleDeletion once this has committed).
namespace pelmora::registration {

// The highest sample ID that a stored line carries, in any job (as text); empty when none.
QString HighestStoredSampleNo(db::Database& db);

// True when the sample has a sample ID of its own (not "N/A", not blank).
bool HasSampleNo(const SampleRecord& sample);

enum class SampleRemovalResult {
    Deleted,       // the sample's stored rows are gone
    NotLastNumber, // its sample ID is no longer the highest stored one: nothing written
};

struct SampleRemoval {
    SampleRemovalResult result = SampleRemovalResult::Deleted;
    std::optional<QString> jobStatus; // the job's status code after the roll-up; empty when no line decides one
};

// In one transaction: the sample's stored lines of the job (its lines by id and, for a numbered
// sample, every line of the job with its number), their member items, ISO links and split rows are
// deleted; the booking of its number is pending again; the job's status is rolled up from the lines
// left. A numbered sample must still hold the highest stored sample ID.
SampleRemoval DeleteStoredSample(db::Database& db, qint64 jobId, const SampleRecord& sample);

} // namespace pelmora::registration
