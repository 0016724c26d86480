#pragma once

namespace pelmora::db {
class Database;
}

// The command-line check of an opened database: the version gate. Prints "ready" and gives 0, or
// prints the reason and gives 1 (2 when the database fails).
class VersionCheck {
public:
    static int run(pelmora::db::Database& database);
};
