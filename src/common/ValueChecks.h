#pragma once

#include <QString>
#include <optional>

// Checks of values that users type, before anything is written.
namespace pelmora::common {

// The number in a text, read strictly in the C locale (point as decimal separator, no thousands
// separators; a sign and an exponent are allowed), or nothing when the text is not a finite number.
std::optional<double> ParseNumber(const QString& text);

// True when the text is a number as ParseNumber reads it; the empty text is not.
bool IsNumber(const QString& value);

// True when the integer part (everything before the first point, or the whole text without one;
// a sign counts) has more characters than totalDigits - decimals, so that the value does not fit
// a column of that precision and scale.
bool CheckIntegerDigits(const QString& number, int totalDigits, int decimals);

// The address check of the customer screen. Tested in this order, the first that fails gives
// false: the text contains "@"; it contains "."; it has at least 6 characters; the part after the
// first "@" has no further "@", no blank and at least one "."; the text has no double quote, none
// of the characters !#$%^&*()=+{}[]|\;:'/?>,< and the blank, and no "..". Nothing else is
// tested: the part before the "@" may be empty, and letters of any script, digits, "-" and "_"
// pass.
bool IsValidEmail(const QString& address);

} // namespace pelmora::common
