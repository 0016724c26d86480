#pragma once

#include <QString>
#include <optional>

struct pg_conn;

namespace pelmora::db {

// What a new connection to a PostgreSQL site runs first, on libpq's connection as it stands, before
// Qt's driver runs a statement of its own (the server's version, SET DATESTYLE, ...) and before any
// of the program's:
// - the search path: the program's schema after the system catalogue, its temporary tables last.
//   A name that a statement leaves unqualified is never that of a schema named after the login
//   ("$user") or of any other, where another role could make a view or a function of that name. Set
//   by a statement, so that no option of the site's (libpq's `options`, PGOPTIONS) nor a setting of
//   the database's or the role's undoes it.
// - the login's rights: the program's schema belongs to the database's owner, so the owner and
//   every member of its role may put functions, operators, views and triggers into it, which the
//   program's statements call with the rights of whoever is logged in (PostgreSQL prefers a
//   function of the schema that matches exactly to one of the catalogue that needs a cast). So a
//   login is taken only where it may do nothing that the owner may not: one that holds a role
//   attribute that the owner lacks (SUPERUSER, CREATEROLE, CREATEDB, REPLICATION, BYPASSRLS) or is
//   a member of a predefined role (every role that the server itself defines) that the owner is not
//   a member of, each also through a role that it inherits from or may switch to, is refused: that
//   is the session's user, whatever role a setting switched to.
// Each statement names the catalogue's objects in full and uses only its operators, so that no
// object of the schema stands in for them. Why the connection is refused, in one line, or nothing.
std::optional<QString> admitConnection(pg_conn* connection, const QString& schema);

} // namespace pelmora::db
