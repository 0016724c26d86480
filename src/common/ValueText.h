#pragma once

#include <QString>
#include <optional>

// Reshaping of values that users type or that the database returns, for storage and display.
// Values reach the database only as bound parameters; where no value is meant, the functions give
// an empty optional, which binds as NULL.
namespace pelmora::common {

// Cuts a number text after the given count of decimals, without rounding ("12.3456" with 2 gives
// "12.34"; with 0 the point stays: "12."). A text without a point comes back unchanged; the empty
// text gives nothing (NULL).
std::optional<QString> CutDecimals(const QString& number, int decimals);

// The number with at most eight decimals, rounded, without trailing zeros and without a trailing
// point ("0.0100" gives "0.01", "12.000" gives "12", ".5" gives "0.5"). The empty text stays empty;
// a text that is not a number comes back unchanged.
QString FormatTrimZeros(const QString& number);

// The first character unchanged, the rest in lower case ("PESTICIDE Residue" gives
// "Pesticide residue", "lead" stays "lead").
QString ProperCase(const QString& text);

} // namespace pelmora::common
