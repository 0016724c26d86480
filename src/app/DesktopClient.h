#pragma once

namespace pelmora::db {
class Database;
struct SiteSettings;
}

// The desktop client: the session of the program on an opened database, from the splash window
// to the end of the program.
class DesktopClient {
public:
    static int run(const pelmora::db::SiteSettings& site, pelmora::db::Database& database);
};
