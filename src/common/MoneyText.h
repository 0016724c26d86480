#pragma once

#include <QString>
#include <optional>

// Amounts, prices and rates as the job and quotation windows show them, and read back from what
// they show.
namespace pelmora::common {

// "#,##0.00": thousands grouped, two decimals (0 gives "0.00").
QString MoneyText(double amount);
// "#,###.00": like MoneyText, but no digit before the point below 1 (0 gives ".00").
QString PriceText(double amount);
// "#,##0.000000": a percentage with six decimals.
QString PercentText(double percent);
// An exchange rate as the currency table holds it, without trailing zeros ("1", "35.5").
QString RateText(double rate);
// The number a money or percentage box shows, thousands separators allowed; nothing when the
// text is not a number. Leading and trailing blanks are ignored.
std::optional<double> ShownNumber(const QString& text);

} // namespace pelmora::common
