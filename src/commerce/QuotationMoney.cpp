/*
 * Turns amounts and typed rates into whole cents and the panel's figures by integer arithmetic.
 * ComputeQuotationTotals reads the boxes through scaledRate and passes each product to
 * roundedQuotient, and each step starts from the rounded cents of the one before. CentsText then
 * writes the results.
 */
#include "commerce/QuotationMoney.h"

#include "common/ValueChecks.h"
#include "common/ValueText.h"

#include <QLocale>
#include <cmath>

namespace pelmora::commerce {

namespace {

// Rates and counts are taken to six decimals, the precision of the stored discount.
constexpr qint64 kRateScale = 1000000;

// Gives the number in millionths, so "12.5" becomes 12500000. Text that is no number or lies
// beyond 1e9 gives nothing; the limit keeps the scaled value inside qint64.
std::optional<qint64> scaledRate(const QString& text)
{
    const std::optional<double> value = common::ParseNumber(text.trimmed());
    if (!value || std::fabs(*value) > 1e9)
        return std::nullopt;
    return std::llround(*value * double(kRateScale));
}

// numerator / denominator to the nearest whole number, halves away from zero.
qint64 roundedQuotient(__int128 numerator, __int128 denominator)
{
    const bool negative = (numerator < 0) != (denominator < 0);
    const __int128 n = numerator < 0 ? -numerator : numerator;
    const __int128 d = denominator < 0 ? -denominator : denominator;
    // Adding half the divisor before dividing rounds halves up: 5 / 2 gives (10 + 2) / 4 = 3, and
    // with the sign put back -5 / 2 gives -3.
    const __int128 q = (2 * n + d) / (2 * d);
    return qint64(negative ? -q : q);
}

QString rateText(const std::optional<double>& rate)
{
    return rate ? common::FormatTrimZeros(QString::number(*rate, 'f', 6)) : QString();
}

} // namespace

Cents ToCents(double amount)
{
    // The decimal text of the amount decides, so that 0.285 (stored as 0.28499...) gives 29 cents.
    const QString text = QString::number(amount, 'f', 6);
    const std::optional<double> scaled = common::ParseNumber(text);
    // 0.285 becomes 285000 millionths, which is 28.5 cents and rounds to 29.
    const qint64 micro = std::llround(scaled.value_or(0) * 1e6);
    return roundedQuotient(micro, 10000);
}

QString CentsText(Cents amount)
{
    QLocale locale = QLocale::c();
    // The C locale leaves out group separators; the default options bring them back.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    // The sign is kept apart because -5 cents has a whole part of 0, which would lose it; the text
    // is -0.05.
    const QString sign = amount < 0 ? QStringLiteral("-") : QString();
    const qint64 whole = std::llabs(amount);
    return sign + locale.toString(whole / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(whole % 100, 2, 10, QLatin1Char('0'));
}

bool IsQuotationNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || common::ParseNumber(trimmed).has_value();
}

Cents LinesTotal(const QList<workflow::TestLineRecord>& lines)
{
    Cents total = 0;
    for (const workflow::TestLineRecord& line : lines)
        total += ToCents(line.Amount);
    return total;
}

QuotationMoneyBoxes StoredMoneyBoxes(const StoredQuotation& quotation)
{
    return {quotation.Discount ? rateText(quotation.Discount) : QStringLiteral("0.00"), rateText(quotation.Vat),
            quotation.SamplePax ? QString::number(*quotation.SamplePax) : QString()};
}

QuotationTotals ComputeQuotationTotals(Cents total, const QString& samplesText, const QString& discountText,
                                       const QString& vatText)
{
    const qint64 samples = scaledRate(samplesText).value_or(kRateScale);
    const qint64 discount = scaledRate(discountText).value_or(0);
    const qint64 vat = scaledRate(vatText).value_or(0);

    // With 10000 cents, 3 samples, 10 % discount and 7 % VAT this gives 30000 for all samples,
    // 27000 net, 1890 VAT, 28890 in all and 3000 discount. The products are taken in 128 bits
    // because they can exceed qint64.
    const Cents qtyTotal = roundedQuotient(__int128(total) * samples, kRateScale);
    const Cents net = roundedQuotient(__int128(qtyTotal) * (100 * kRateScale - discount), 100 * kRateScale);
    const Cents vatAmount = roundedQuotient(__int128(net) * vat, 100 * kRateScale);
    return {CentsText(total),     CentsText(qtyTotal),        CentsText(net),
            CentsText(vatAmount), CentsText(net + vatAmount), CentsText(qtyTotal - net)};
}

} // namespace pelmora::commerce
