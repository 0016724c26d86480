#pragma once

#include "documents/MilestoneRow.h"

#include <QList>
#include <QStringList>

namespace pelmora::db {
class Database;
}

namespace pelmora::documents {

struct MilestoneSaveResult {
    bool nothingToSave = false;
    QStringList saved;           // sample IDs whose changes were written
    QStringList changedByOthers; // sample IDs left out: another user changed them since the search
};

// Writes the milestones that the rows changed since they were loaded, in one transaction: a
// changed milestone gets its value (an emptied date NULL), the staff member and the server's
// clock; unchanged milestones are not touched. A sample without a date_entry row gets one. A
// sample whose stored value of a changed milestone no longer equals the loaded one is left out
// whole. Nothing is written when a statement fails (the error is thrown).
MilestoneSaveResult saveMilestones(db::Database& db, const QList<MilestoneRow>& rows, qint64 staffId);

} // namespace pelmora::documents
