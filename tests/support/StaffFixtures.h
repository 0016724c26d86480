#pragma once

#include "db/Database.h"

#include <QString>
#include <functional>

namespace pelmora::test {

// One staff member as the staff screen would store it; the password is stored as given (an
// Argon2id hash or, for an old row, plain text).
struct StaffRow {
    QString code = "RC01";
    QString name = "Receptionist One";
    QString storedPassword;
    QString active = "A";
    QString role = "RC";
    QString teamLeader = "N";
    QString sectionManager = "N";
    QString labManager = "N";
    QString japanManager = "N";
    QString extracts = "N";
    bool withSection = true;

    // A member with this code and name, the defaults above, and what adjust changes.
    static StaffRow make(const QString& code, const QString& name, const std::function<void(StaffRow&)>& adjust = {})
    {
        StaffRow row;
        row.code = code;
        row.name = name;
        if (adjust)
            adjust(row);
        return row;
    }
};

qint64 addStaff(db::Database& db, const StaffRow& row);
// A staff member whose password is the hash of the given text.
qint64 addStaffWithPassword(db::Database& db, StaffRow row, const QString& password);

// Waiting change requests: results for the assistant general manager; methods approved by the lab
// manager (waiting for the assistant general manager) and methods waiting for the lab manager.
void addChangeRequests(db::Database& db, int resultsForAgm, int methodsForAgm, int methodsForLm);

} // namespace pelmora::test
