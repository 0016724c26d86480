#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::registration {

// The stored job that DELETE acts on, as the window loaded it.
struct StoredJobKey {
    qint64 id = 0;     // sample_regis.id
    QString regisFlag; // "L" or "I"
    QString batchNo;   // yy/nnnnn as stored
};

enum class JobDeletionOutcome {
    Deleted,         // (DeleteJob) gone with everything that hangs on it
    Allowed,         // (CheckJobDeletion) the job may be deleted as things stand
    NotLastBatch,    // a job of either kind has a higher batch number
    Assigned,        // a line or group item has moved past registration (not 'SE' or 'C')
    ChangedByOthers, // the job is no longer stored as it was loaded
};

// Whether the job may be deleted: it is still stored under its kind and batch number, its batch
// number is the highest of both kinds, and every line and group item is still 'SE' or cancelled.
// Reads only; the window asks its question after it.
JobDeletionOutcome CheckJobDeletion(db::Database& db, const StoredJobKey& job);

// Deletes the job in one transaction, the checks repeated inside it: its ISO links, split-report
// rows, group items, lines and header, and gives the booking of its batch number (its own kind)
// and the bookings of its sample IDs booked for that batch back ('P'). A line or group item that
// another user moves on meanwhile stops the delete, which then leaves everything as it was.
// Dates, print logs, documents and change requests of its samples stay.
JobDeletionOutcome DeleteJob(db::Database& db, const StoredJobKey& job);

} // namespace pelmora::registration
