#pragma once

#include "reporting/Condition.h"

#include <QString>
#include <optional>

namespace pelmora::reporting {

// Reads a condition written as "field op value", as given on the command line:
//   unit.id>=1   code = 'KG'   name like 'Milli*'   received = 17-06-2015   remarks is null
// Operators: = <> != < <= > >= like, "is null", "is not null". A value in single quotes is
// text ('' stands for one quote); otherwise an integer, a decimal, a date (dd-mm-yyyy or
// yyyy-mm-dd) or else text.
class ConditionText {
public:
    // Nothing, with the reason in error, when the text is not such a condition.
    static std::optional<Condition> parse(const QString& text, QString* error);
};

} // namespace pelmora::reporting
