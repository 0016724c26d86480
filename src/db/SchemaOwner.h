#pragma once

#include <QString>
#include <optional>

namespace pelmora::db {

class Database;

// Who may change the schema of a PostgreSQL database. Its tables belong to the database's owner,
// whose own login must be able to use and upgrade them: only the owner changes the schema, or a
// superuser, who makes the tables as the owner (Migrations). Any other role, a member of the
// owner's role too, would own what it made, and the owner could no longer use it.
struct SchemaOwner {
    QString owner; // the database's owner
    QString role;  // the role that the connection works as
    bool isOwner = false;
    bool isSuperuser = false;

    bool mayChangeSchema() const { return isOwner || isSuperuser; }

    // Read from the server's catalogue, which every role may read; nothing on SQLite, which has
    // no roles. Throws DbError when it cannot be read.
    static std::optional<SchemaOwner> of(Database& db);
};

} // namespace pelmora::db
