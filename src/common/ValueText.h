#pragma once

#include <QString>
#include <optional>

// Reshaping of values that users type or that the database returns, for storage and display.
// Values reach the database only as bound parameters; where no value is meant, the functions give
// an empty optional, which binds as NULL.
namespace pelmora::common {

// Doubles every single quote. For texts that are shown or compared in their quoted form only;
// never for building SQL, where values are bound.
QString SqlQuote(const QString& value);

// The text itself, or nothing (NULL) for the empty text. A blank is a text.
std::optional<QString> NullIfEmpty(const QString& text);

// Cuts a number text after the given count of decimals, without rounding ("12.3456" with 2 gives
// "12.34"; with 0 the point stays: "12."). A text without a point comes back unchanged; the empty
// text gives nothing (NULL).
std::optional<QString> CutDecimals(const QString& number, int decimals);

// The number with at most eight decimals, rounded, without trailing zeros and without a trailing
// point ("0.0100" gives "0.01", "12.000" gives "12", ".5" gives "0.5"). The empty text stays empty;
// a text that is not a number comes back unchanged.
QString FormatTrimZeros(const QString& number);

// Every carriage return + line feed pair becomes one blank; a lone CR or LF stays.
QString FlattenLines(const QString& value);

// The first character unchanged, the rest in lower case ("PESTICIDE Residue" gives
// "Pesticide residue", "lead" stays "lead").
QString ProperCase(const QString& text);

} // namespace pelmora::common
