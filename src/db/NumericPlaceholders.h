#pragma once

#include "db/NumericColumns.h"

#include <QMultiHash>
#include <QString>
#include <QStringView>
#include <optional>

namespace pelmora::db {

// The numeric columns that placeholders of a statement write, by placeholder name.
using NumericPlaceholders = QMultiHash<QString, const NumericColumn*>;

// The placeholders of an INSERT or UPDATE statement whose values numeric columns take as they are,
// read from the statement's own text: in the VALUES rows or the SELECT list of "INSERT INTO table
// (columns)", the SET list of "UPDATE table" and of "ON CONFLICT ... DO UPDATE", a placeholder that
// is the value itself (":x", "CAST(:x AS type)") or one the value may be ("coalesce(:x, mdl)", a
// result of "CASE ... END"); not one that is only a part of an expression ("price * :factor"). A
// placeholder may write more than one column. Empty for a statement that writes no row (a SELECT,
// a DELETE); nothing for an INSERT or UPDATE of a shape the reader does not know (a table named
// with its schema or after ONLY, an INSERT without its column list, "SET (a, b) = ...", a WITH list whose
// statements write), so that no writing statement passes unread.
std::optional<NumericPlaceholders> numericPlaceholders(QStringView sql);

} // namespace pelmora::db
