#pragma once

#include <QString>
#include <optional>

namespace pelmora::db {

class Database;

// Who may change the schema of a PostgreSQL database: its owner only. Its tables belong to the
// owner, whose own login must be able to use and upgrade them, and any other role would own what
// it made. A superuser does not change it either: whatever the owner's role has put into the
// schema (a view, a trigger, a function), and every member of that role may put it there, would
// run with a superuser's rights in the superuser's session. And who may create objects in the
// program's schema: the owner's role only, as any other role could put there what the owner's
// login would run with the owner's rights.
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

    // As the owner, where its role owns the program's schema: CREATE on it revoked from PUBLIC, to
    // which a server older than 15, or a database made from an old template, grants it. Nothing on
    // SQLite.
    static void revokeCreateFromPublic(Database& db);
    // What lets a role outside the owner's create objects in the program's schema (a grant of
    // CREATE, to PUBLIC too, or the schema's ownership), in one line that ends with the statements
    // that take it away; empty where nothing does, and on SQLite.
    static QString othersCreating(Database& db);
    // The objects of the program's schema that belong to a role outside the owner's role (neither
    // a member of it nor a superuser): functions, procedures, aggregates, operators, types, domains,
    // tables, views, sequences, collations, conversions, text search objects, ...; the program's
    // statements would call or use them with the rights of whoever is logged in. In one line that
    // names each with its owner and ends with the statements that remove them, each before what it
    // depends on; empty where there is none, and on SQLite. One statement, read as othersCreating
    // reads the grants; an object that goes with another of the schema (a table's index, row type
    // or sequence, a type's array) is named by that one.
    static QString othersObjects(Database& db);
};

} // namespace pelmora::db
