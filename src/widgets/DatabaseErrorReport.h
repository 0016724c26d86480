#pragma once

#include <QString>

namespace pelmora::db {
class DbError;
}

namespace pelmora::widgets {

// Writes the error's full text (operation, driver text, SQL) to the log and tells the user in a
// plain sentence under the title "Information", followed by the first line of the database's
// reason (a lost connection, a refused log-on); never the SQL.
void ReportDatabaseError(const db::DbError& error);

// Tells why the database was not opened, at the start or for the next log-on (settings that name
// no usable database, a server out of reach, a file refused): a box under "Warning" with what
// could not be done ("Pelmora could not use database /srv/lab.db.") and the whole of the
// database's reason below it, each of its lines a paragraph of its own, which wraps within the box
// at its blanks and after a '/' only (PathWrapping), so that every line is read whole on a laptop's
// screen and a path is never broken inside a name, but a name wider than the box. A command selected and copied pastes
// as one line. The log is the caller's; ReportDatabaseNotOpened writes it too.
void ShowDatabaseNotOpened(const db::DbError& error);
void ReportDatabaseNotOpened(const db::DbError& error);

// Writes the error's full text to the log and shows one plain message under the given title:
// what could not be done and the database's reason in one line, never the SQL (DatabaseErrorText).
void ReportDatabaseError(const db::DbError& error, const QString& title);

// What could not be done and the database's reason, never the SQL: "The database could not run
// statement." and the first line of the driver's text below it.
QString DatabaseErrorText(const db::DbError& error);

// The database's own reason (the first line of the driver's text); what could not be done when
// the driver gave none.
QString DatabaseErrorReason(const db::DbError& error);

} // namespace pelmora::widgets
