#pragma once

#include "db/NumericPlaceholders.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora::db {

// What a value must be before a statement takes it, so that both engines store the same value or
// neither does, and nothing is stored as something other than what was given:
// - a text holds no NUL character (PostgreSQL cannot take one, SQLite would keep it);
// - a date, or date and time, exists in the calendar and has a year of at most four digits (any
//   other would be bound as NULL);
// - a number that a numeric column takes as it is (numericPlaceholders: ":x", "coalesce(:x, mdl)")
//   fits it: it is rounded to the column's scale half away from zero, as PostgreSQL rounds (0.005 is
//   0.01 in a column of two decimals on both engines); one with more digits before the point than
//   the column keeps, one that is not finite, and a text that is no decimal number are refused. A
//   double stays a double, a text a text; a whole number is only checked. A number that is only a
//   part of the column's value ("price * :factor") is no value of the column and is bound as given.
// A value that is not is refused with a DbError that tells the user why, before the statement runs.
// So is every value of an INSERT or UPDATE whose shape numericPlaceholders cannot read, so that no
// statement writes past the check.
class BoundValueCheck {
public:
    // The value as it is bound to the placeholder of the statement sql.
    QVariant checked(const QString& sql, const QString& placeholder, const QVariant& value);

private:
    // The statement's numeric placeholders, read at the first value bound (nothing inside when the
    // statement could not be read).
    std::optional<std::optional<NumericPlaceholders>> m_numbers;
};

} // namespace pelmora::db
