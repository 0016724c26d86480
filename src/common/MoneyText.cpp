/*
 * Turns amounts into display text and back, independent of the user's regional settings. The
 * money, price and percentage texts share one grouping helper, and ShownNumber undoes the grouping
 * before it parses.
 */
#include "common/MoneyText.h"

#include "common/ValueChecks.h"
#include "common/ValueText.h"

#include <QLocale>

namespace pelmora::common {

namespace {

QString grouped(double value, int decimals)
{
    QLocale locale = QLocale::c();
    // The C locale leaves out group separators by default; resetting the options brings them back,
    // so 1234.5 with two decimals gives "1,234.50".
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(value, 'f', decimals);
}

} // namespace

QString RateText(double rate)
{
    return common::FormatTrimZeros(QString::number(rate, 'f', 8));
}

QString MoneyText(double amount)
{
    return grouped(amount, 2);
}

QString PriceText(double amount)
{
    QString text = grouped(amount, 2);
    // Steps over a minus sign, so -0.5 becomes "-.50"; "10.00" does not begin with "0." and stays
    // whole.
    const qsizetype zero = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.mid(zero, 2) == QLatin1String("0."))
        text.remove(zero, 1);
    return text;
}

QString PercentText(double percent)
{
    return grouped(percent, 6);
}

std::optional<double> ShownNumber(const QString& text)
{
    QString plain = text.trimmed();
    // ParseNumber rejects group separators, so the commas must go first. Their positions are not
    // checked: "1,2" reads as 12.
    plain.remove(QLatin1Char(','));
    return common::ParseNumber(plain);
}

} // namespace pelmora::common
