#pragma once

#include "db/NumericColumns.h"

#include <QMultiHash>
#include <QString>
#include <QStringView>

namespace pelmora::db {

// A placeholder of a statement whose value goes into a numeric column.
struct NumericPlaceholder {
    const NumericColumn* column = nullptr;
    // The value is the placeholder itself (":x", "CAST(:x AS ...)"), not a part of a larger
    // expression such as "coalesce(:x, mdl)".
    bool whole = true;
};

// The placeholders of an INSERT or UPDATE statement that write numeric columns, by name, read from
// the statement's own text: the VALUES rows or the SELECT list of "INSERT INTO table (columns)", the
// SET list of "UPDATE table" and of "ON CONFLICT ... DO UPDATE". A placeholder may write more than
// one column. Nothing for any other statement, nor for a column whose value is no placeholder.
QMultiHash<QString, NumericPlaceholder> numericPlaceholders(QStringView sql);

} // namespace pelmora::db
