#pragma once

#include "registration/JobSave.h"
#include "registration/RegisteredJob.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::registration {

// Reads and writes whole jobs for the registration window. The mapping between the job tables and
// the typed job lives in JobHeaderRows and JobLineRows, one place for both directions: the save
// writes back the very fields that the load fills.
class JobStore {
public:
    explicit JobStore(db::Database& db) : m_db(db) {}

    // The job of that kind ("L" or "I") and batch number, or nothing when there is none. Reads a
    // fixed number of statements whatever the job's size (header, lines, details, the ISO marks of
    // lines and of details, the scope), all by the job's id; writes nothing.
    //
    // A sample is the set of the job's lines that share the stored sample key (number, sample
    // type, lab identification, customer reference, description, commodity, first chemist; texts
    // compared exactly). Samples come by the number part of their sample ID (an unnumbered sample
    // counts 0 and comes first), then by their lowest line id; lines by order_no over item and
    // group lines together, then id; group items by order_no, then id. A sample whose type,
    // commodity or first chemist no longer exists is not read, nor a line or item whose analyst
    // (or item) does not.
    std::optional<RegisteredJob> load(const QString& regisFlag, const QString& batchNo);

    // SAVE of the registration window: the whole job in one transaction (see JobSave.h).
    JobSaveOutcome save(const JobSaveRequest& request);

private:
    db::Database& m_db;
};

} // namespace pelmora::registration
