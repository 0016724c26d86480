/*
 * Checks typed text without changing it: numbers, the size of their integer part, and e-mail
 * addresses. ParseNumber is the single reading of a number here, and IsNumber only asks whether it
 * succeeded. CheckIntegerDigits counts characters and does not verify that the text is a number.
 */
#include "common/ValueChecks.h"

#include <QLocale>
#include <cmath>

namespace pelmora::common {

std::optional<double> ParseNumber(const QString& text)
{
    // Made once: a grid reads every number cell of thousands of rows through here.
    static const QLocale c = [] {
        QLocale locale = QLocale::c();
        // Without this option "1,234" would be read as 1234.
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        return locale;
    }();
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsNumber(const QString& value)
{
    return ParseNumber(value).has_value();
}

bool CheckIntegerDigits(const QString& number, int totalDigits, int decimals)
{
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    const qsizetype integerLength = point < 0 ? number.size() : point;
    // True means too long. With 8 digits and 2 decimals six characters are allowed: "123456.78"
    // gives false, "1234567" gives true, and so does "-123456", because of its sign.
    return integerLength > totalDigits - decimals;
}

bool IsValidEmail(const QString& address)
{
    // "@" is left out because the address needs one; a second one is caught by the domain test.
    static const QString forbidden = QStringLiteral("!#$%^&*()=+{}[]|\\;:'/?>,< ");

    if (!address.contains(QLatin1Char('@')))
        return false;
    if (!address.contains(QLatin1Char('.')))
        return false;
    if (address.size() < 6)
        return false;
    const QString domain = address.mid(address.indexOf(QLatin1Char('@')) + 1);
    if (domain.contains(QLatin1Char('@')))
        return false;
    if (domain.contains(QLatin1Char(' ')))
        return false;
    // The earlier test accepts a point anywhere; this one refuses "a.b@host", whose only point
    // stands before the "@".
    if (!domain.contains(QLatin1Char('.')))
        return false;
    if (address.contains(QLatin1Char('"')))
        return false;
    for (const QChar c : forbidden) {
        if (address.contains(c))
            return false;
    }
    return !address.contains(QLatin1String(".."));
}

} // namespace pelmora::common
