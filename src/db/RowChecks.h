#pragma once

#include <QString>

namespace pelmora::db {

class Database;
class SqlConditions;

// Checks that a screen makes before it writes, to show its own message early: whether a code or a
// name is already used by another row (leave the edited row out with
// add("id", Compare::NotEqual, editedId)), or whether other rows still refer to a record before it
// is deleted. They do not guarantee anything on their own: another user may write between the
// check and the save, so the schema backs every such check with a unique index or a restricting
// foreign key, and the save still handles the constraint error (DbError::isUniqueViolation,
// isForeignKeyViolation) with the same message.

// True when at least one row of the table meets the conditions.
bool rowExists(Database& db, const QString& table, const SqlConditions& conditions);

// Inside a write transaction, before the row with this id is changed or deleted after checks that
// read other tables: true when the row exists, and from then on no other writer can change it or
// make a new reference to it until the transaction ends (Dialect::lockRowsForUpdateClause), so that the
// checks still hold when the write comes.
bool lockRowById(Database& db, const QString& table, qint64 id);

} // namespace pelmora::db
