#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace pelmora::db {

class Database;

// Inserts one row and returns the id that the insert itself gave it (INSERT ... RETURNING id), so
// that rows written next attach to this row and never to another user's. Column names come from
// the program's own code; every value is bound (a null QVariant binds NULL).
//
//     const qint64 id = insertReturningId(db, "matrix_mrl", {{"matrix_id", matrixId}, {"mrl", mrl}});
qint64 insertReturningId(Database& db, const QString& table, const QList<std::pair<QString, QVariant>>& values);

// Updates the columns of the row with this id and returns the rows changed (0: no such row).
//
//     if (updateById(db, "item_type", {{"code", code}, {"name", name}}, id) == 0) ... gone
qint64 updateById(Database& db, const QString& table, const QList<std::pair<QString, QVariant>>& values, qint64 id);

} // namespace pelmora::db
