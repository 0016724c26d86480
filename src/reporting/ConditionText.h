#pragma once

#include "reporting/Condition.h"
#include "reporting/ValueType.h"

#include <QString>
#include <functional>
#include <optional>

namespace pelmora::reporting {

// Reads a condition written as "field op value", as given on the command line:
//   unit.id>=1   code = 'KG'   name like 'Milli*'   received = 17-06-2015   remarks is null
// Operators: = <> != < <= > >= like, "is null", "is not null". The value is read as the type of
// its column when the column's type is known: a whole number within 64 bits for an integer
// column, a number for a decimal column, a date (dd-mm-yyyy or yyyy-mm-dd) for a date column,
// quoted or not. Otherwise a value in single quotes is text ('' stands for one quote), and an
// unquoted one an integer, a decimal, a date or else text.
class ConditionText {
public:
    // The type of a field's column, or nothing when it is not known.
    using ColumnType = std::function<std::optional<ValueType>(const QString& field)>;

    // Nothing, with the reason in error, when the text is not such a condition or its value does
    // not fit its column (out of range, a fraction for an integer column).
    static std::optional<Condition> parse(const QString& text, QString* error, const ColumnType& columnType = {});
};

} // namespace pelmora::reporting
