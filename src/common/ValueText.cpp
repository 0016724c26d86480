/*
 * Reshapes texts for storage and display: CutDecimals works on the characters alone,
 * FormatTrimZeros parses and rounds, and ProperCase changes letters.
 */
#include "common/ValueText.h"

#include "common/ValueChecks.h"

namespace pelmora::common {

std::optional<QString> CutDecimals(const QString& number, int decimals)
{
    if (number.isEmpty())
        return std::nullopt;
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    if (point < 0)
        return number;
    // The extra 1 keeps the point itself. A negative count is treated as 0, and a text with fewer
    // decimals comes back whole.
    return number.left(point + 1 + qMax(decimals, 0));
}

QString FormatTrimZeros(const QString& number)
{
    const std::optional<double> value = ParseNumber(number);
    if (!value)
        return number;
    QString text = QString::number(*value, 'f', 8);
    // Eight fixed decimals guarantee a point, where the loop stops, so zeros of the integer part
    // survive: "100" becomes "100.00000000", then "100.", then "100".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative number such as -0.000000001 rounds to zero but can keep its sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString ProperCase(const QString& text)
{
    if (text.isEmpty())
        return text;
    // A character outside the basic plane takes two UTF-16 units, which must stay together.
    const qsizetype firstLength = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(firstLength) + text.mid(firstLength).toLower();
}

} // namespace pelmora::common
