#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <span>

namespace pelmora::db {

// A column of the schema that keeps a number of a fixed number of digits: numeric(precision,
// scale), at most precision - scale digits before the decimal point and scale after it. PostgreSQL
// enforces the type and SQLite does not, so every number bound for such a column is fitted to it
// before the statement runs (BoundValueCheck): both engines then store the same value, or neither.
struct NumericColumn {
    QLatin1StringView table;
    QLatin1StringView column;
    int precision = 0;
    int scale = 0;
    QLatin1StringView label; // what the screens call the value ("LOD", "exchange rate")

    int integerDigits() const { return precision - scale; }
};

// Every numeric column of the schema, as the migrations create them (a test compares the two).
std::span<const NumericColumn> numericColumns();

// The numeric column of that table, or nullptr; names are compared without regard to case, as the
// engines compare unquoted names.
const NumericColumn* findNumericColumn(QStringView table, QStringView column);

} // namespace pelmora::db
