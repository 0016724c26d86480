#pragma once

#include "tasks/TaskLine.h"
#include "tasks/TaskLookups.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::tasks {

// One task line handed to an analyst: the line, its sample ID (to name it when it is skipped), the
// analyst it was loaded with and the staff member it goes to.
struct Reassignment {
    TaskLine line;
    QString sampleNo;
    std::optional<qint64> loadedAnalystId;
    qint64 staffId = 0;
};

struct ReassignmentOutcome {
    int saved = 0;
    QStringList changedByOthers; // sample IDs of the lines whose analyst changed since the search
};

// The lists of the multiple update of analysts.
struct ReassignmentLists {
    QList<LookupEntry> staff;       // every staff member but the placeholder, by name
    QList<LookupEntry> activeStaff; // the active ones (the analysts that lines go to)
    QList<LookupEntry> items;       // every analysis item by name
    QList<LookupEntry> methods;     // every method as code + "-->" + name
};

// Hands many task lines to other analysts at once: each line's analysts_staff, stamped with the
// user and the server's time in last_update_chemist_by and last_update_chemist_date; no status,
// result or roll-up. One transaction; a line whose analyst is no longer the one loaded is skipped.
class AnalystReassignment {
public:
    explicit AnalystReassignment(db::Database& db) : m_db(db) {}

    ReassignmentLists lists();
    ReassignmentOutcome save(const QList<Reassignment>& lines, qint64 userStaffId);

private:
    db::Database& m_db;
};

} // namespace pelmora::tasks
