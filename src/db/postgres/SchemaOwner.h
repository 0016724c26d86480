#pragma once

#include <QString>
#include <optional>

namespace pelmora::db {

class Database;

// Who may change the schema of a PostgreSQL database: its owner only. Its tables belong to the
// owner, whose own login must be able to use and upgrade them, and any other role would own what
// it made. A superuser does not change it either: whatever the owner's role has put into the
// schema (a view, a trigger, a function), and every member of that role may put it there, would
// run with a superuser's rights in the superuser's session.
struct SchemaOwner {
    QString owner; // the database's owner
    QString login; // the session's user, whom the connection logged in as
    QString role;  // the role that the connection works as, another where a setting switched to it
    // Logged in as the database's owner, and working as it.
    bool isOwner = false;

    // Read from the server's catalogue alone (pg_catalog, named in full, and its operators), which
    // every role may read and which no role's objects stand in for; nothing on SQLite, which has no
    // roles. Throws DbError when it cannot be read.
    static std::optional<SchemaOwner> of(Database& db);
};

} // namespace pelmora::db
