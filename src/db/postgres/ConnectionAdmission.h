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
//   function of the schema that matches exactly to one of the catalogue that needs a cast). A
//   login that may do what the owner may not (a superuser, CREATEROLE, a member of a predefined role
//   that reads or writes the server's files or runs its programs, each also through a role it may
//   switch to) is refused: that is the session's user, whatever role a setting switched to. Where
//   the owner may do the same, nothing is raised.
// Each statement names the catalogue's objects in full and uses only its operators, so that no
// object of the schema stands in for them. Why the connection is refused, in one line, or nothing.
std::optional<QString> admitConnection(pg_conn* connection, const QString& schema);

} // namespace pelmora::db
