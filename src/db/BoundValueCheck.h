#pragma once

#include "db/NumericPlaceholders.h"

#include <QMultiHash>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora::db {

// What a value must be before a statement takes it, so that both engines store the same value or
// neither does, and nothing is stored as something other than what was given:
// - a text holds no NUL character (PostgreSQL cannot take one, SQLite would keep it);
// - a date, or date and time, exists in the calendar and has a year of at most four digits (any
//   other would be bound as NULL);
// - a number that goes into a numeric column fits it: it is rounded to the column's scale half away
//   from zero, as PostgreSQL rounds (0.005 is 0.01 in a column of two decimals on both engines); one
//   with more digits before the point than the column keeps, one that is not finite, and a text that
//   is no decimal number are refused. A double stays a double, a text a text; a whole number is only
//   checked. A placeholder that is only a part of a column's value ("coalesce(:x, mdl)") is checked
//   when its value is a number, and left to the statement when it is a text.
// A value that is not is refused with a DbError that tells the user why, before the statement runs.
class BoundValueCheck {
public:
    // The value as it is bound to the placeholder of the statement sql.
    QVariant checked(const QString& sql, const QString& placeholder, const QVariant& value);

private:
    // The statement's numeric placeholders, read at the first value bound.
    std::optional<QMultiHash<QString, NumericPlaceholder>> m_numbers;
};

} // namespace pelmora::db
