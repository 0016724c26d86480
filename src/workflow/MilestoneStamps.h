#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

// The workflow milestones of a sample: when its assignment, results, approvals and print happened,
// and who approved it last. Each stamp takes the database server's clock and runs in a Transaction
// (a savepoint inside the caller's); an empty sample number stamps nothing.
namespace pelmora::workflow {

// The milestone columns of date_entry.
enum class Milestone {
    ApproveAssignment, // approve_assignment_date: lines moved from "SE" to "P"
    Result,            // result_date: results entered
    ApproveResult,     // approve_result_date: approved by a team leader
    Approve,           // approve_date: approved by a section manager or higher
    Print,             // print_date: certificate printed
};

// Sets the milestone's column of the sample's date_entry row to now, creating the row when the
// sample has none. One row per sample, also when two users stamp it at once.
void StampDateEntry(db::Database& db, const QString& sampleNo, Milestone milestone);

// The same for every sample of the job (its numbered lines), in one statement.
void StampDateEntryOfJob(db::Database& db, qint64 jobId, Milestone milestone);

// Stamps now and the approving staff member as the last approval on every line of the sample.
void StampLastApproval(db::Database& db, const QString& sampleNo, qint64 staffId);

} // namespace pelmora::workflow
