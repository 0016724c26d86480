#pragma once

#include "registration/JobHeader.h"
#include "registration/SampleRecord.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::registration {

// What SAVE stores: the job on the window as the user sees it.
struct JobSaveRequest {
    // The header as read from the window. Id empty: a new job is inserted; otherwise that job is
    // updated. BatchNo is the text of the batch box (trimmed; "" when the box is empty).
    JobHeader header;
    QString loadedBatchNo; // the stored job's batch number as loaded (kind "L" keeps it)
    QList<SampleRecord> samples;
    QString isoScope; // the scope the lines take (the user's answer already applied)
    qint64 staffId = 0;
};

enum class JobSaveResult {
    Saved,
    BatchNotBooked, // a typed JBL number that is not the user's pending booking, and no job has it
    BatchTaken,     // a typed JBL number that is not the user's pending booking, and a job has it
    BatchExists,    // another stored job of the kind has the number (for JBL: taken meanwhile)
    JobGone,        // the stored job is no longer there
};

struct JobSaveOutcome {
    JobSaveResult result = JobSaveResult::Saved;
    QString batchNo;             // the number saved (or refused)
    std::optional<qint64> jobId; // the saved job
};

// JobStore::save stores the whole job in one transaction: the batch number of a new job (the user's pending
// booking of the kind, a free JBI number, or for an empty JBL box the next number of the receive
// date's fiscal year, all decided after BEGIN; the unique index of kind and number is the last
// guard), the header inserted ('SE') or updated, the lines renumbered and written with their ISO
// marks, stamps, first chemists and sample-ID bookings, the batch booking of the kind marked used,
// and the job and sample statuses rolled up. A receive, due or invoice date that is no valid date
// is refused before anything is written, with the window's words ("Due date  is invalid format
// date ", a db::DbError). A refusal or an error leaves the database as it was;
// the request is not changed (the window keeps what the user entered).

// The laboratory's current ISO scope when SAVE must ask whether the stored job takes it: the job
// is stored, its scope differs from the current one, and its lines carry ISO marks. Reads only.
std::optional<QString> ScopeQuestionDue(db::Database& db, std::optional<qint64> jobId, const QString& jobScope);

} // namespace pelmora::registration
