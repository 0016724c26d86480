#pragma once

#include "common/Roles.h"

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::workflow {

// Tells the assistant general manager (and system support) how many result and method change
// requests wait for them, and the lab manager how many method requests wait for the lab manager.
class ChangeRequestNotice {
public:
    struct Counts {
        qint64 results = 0;
        qint64 methods = 0;
    };

    // The waiting requests for a role; both 0 for a role that is not told.
    static Counts count(db::Database& db, common::Role role);
    // The notice's text, or empty text when nothing waits.
    static QString message(const Counts& counts);
};

} // namespace pelmora::workflow
