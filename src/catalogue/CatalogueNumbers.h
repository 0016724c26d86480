#pragma once

#include <QString>
#include <optional>

namespace pelmora::catalogue {

// A number typed into a box of the catalogue, as SAVE reads it: digits with at most one point
// ("12", "12.5", ".5", "2."), blanks around it ignored. Signs, exponents, digit groups and
// currency signs are no numbers here, and neither is a number too large for its column.
struct TypedNumber {
    std::optional<double> value; // nothing when the box is empty or holds no number
    bool unreadable = false;     // the box holds a text that is no number

    bool isEmpty() const { return !value && !unreadable; }
};

// A limit (LOD, LOQ, U value): up to ten digits before the point.
TypedNumber ReadLimit(const QString& typed);
// A price: up to ten digits before the point; further decimals after the second are cut, not
// rounded ("12.349" is 12.34).
TypedNumber ReadPrice(const QString& typed);
// A price of a group, which may be written with digit groups ("1,250.999" is 1250.99); a comma
// elsewhere ("1,5") is no number.
TypedNumber ReadGroupPrice(const QString& typed);

// Limits as the group tab shows them: at most four decimals, rounded, with the point always
// shown; "####.####" drops the zero before the point (0.5 ".5", 2 "2."), "0.####" keeps it
// (0.5 "0.5", 2 "2."). Zero shows as "0." in both.
QString FormatLimitWithoutLeadingZero(double value);
QString FormatLimitWithLeadingZero(double value);

} // namespace pelmora::catalogue
