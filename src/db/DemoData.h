#pragma once

#include <QString>
#include <functional>

namespace pelmora::db {

class Database;

// The demo data of the embedded default database: the scripts of demo/, in name order. Master data
// for the whole road of a job and one staff member for every role, all with the demo password.
// Besides the dialect's tokens, a script may write {{year_code}}: the fiscal-year code of today
// ("73"), so that its batch numbers and sample IDs are those of the current year.
class DemoData {
public:
    static QString demoPassword() { return QStringLiteral("pelmora"); }
    // Loads the demo rows in one transaction; each demo login gets a hash of its own (own salt).
    // Throws DbError on failure.
    static void load(Database& db);
    // Loads them unless isLoaded(), deciding under a lock so that clients starting at once load
    // them once, and runs alsoLoad (the demo's further work) in the same transaction: a start that
    // is killed midway leaves no demo at all, and the next start loads it whole. Returns true when
    // this call loaded them.
    static bool loadIfMissing(Database& db, const std::function<void(Database&)>& alsoLoad = {});
    // True when the database already holds the demo rows, or staff of its own besides the
    // placeholder and the administrator that every database starts with.
    static bool isLoaded(Database& db);
};

} // namespace pelmora::db
