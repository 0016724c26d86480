#pragma once

namespace pelmora::db {
class Database;
}

// The command-line check of an opened database: SQLite's quick check of every page of the file,
// then the version gate. Prints "ready" and gives 0, or prints the reason and gives 1 (2 when the
// database is damaged or fails).
class VersionCheck {
public:
    static int run(pelmora::db::Database& database);
};
