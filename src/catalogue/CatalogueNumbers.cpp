/*
 * Turns typed limits and prices into numbers and formats limits for display. The public readers
 * share one parser, which checks the form and size of the text before converting it; they differ
 * in the cutting of decimals and in whether commas may be removed first. An empty box and an
 * unreadable one give different results, so a caller can accept the one and refuse the other.
 */
#include "catalogue/CatalogueNumbers.h"

#include "common/ValueText.h"

#include <QRegularExpression>

namespace pelmora::catalogue {

namespace {

// Digits before the point that a numeric(20,10) or numeric(12,2) column holds.
constexpr int kIntegerDigits = 10;

bool isPlainDecimal(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return decimal.match(text).hasMatch();
}

bool hasDigitGroups(const QString& text)
{
    static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]*)?$"));
    return grouped.match(text).hasMatch();
}

bool fitsColumn(const QString& decimal)
{
    // Leading zeros do not count towards the limit: "00000000012" has eleven digits but counts as
    // two.
    QString whole = decimal.section(QLatin1Char('.'), 0, 0);
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    return whole.size() <= kIntegerDigits;
}

TypedNumber read(const QString& typed, int cutAfter)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    if (!isPlainDecimal(text) || !fitsColumn(text))
        return {std::nullopt, true};
    if (cutAfter >= 0)
        text = common::CutDecimals(text, cutAfter).value_or(text);
    return {text.toDouble(), false};
}

QString formatLimit(double value, bool leadingZero)
{
    // The point stops the trimming, so 10 goes from "10.0000" to "10." and not to "1".
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // A tiny negative such as -0.00001 is "-0." by now and loses its sign here.
    if (text == QLatin1String("0.") || text == QLatin1String("-0."))
        return QStringLiteral("0.");
    if (!leadingZero) {
        if (text.startsWith(QLatin1String("0.")))
            text.remove(0, 1);
        else if (text.startsWith(QLatin1String("-0.")))
            text.remove(1, 1);
    }
    return text;
}

} // namespace

TypedNumber ReadLimit(const QString& typed)
{
    return read(typed, -1);
}

TypedNumber ReadPrice(const QString& typed)
{
    return read(typed, 2);
}

TypedNumber ReadGroupPrice(const QString& typed)
{
    const QString text = typed.trimmed();
    // Commas go only when the whole text is well grouped; "1,5" keeps its comma, which the plain
    // decimal check then refuses.
    return ReadPrice(hasDigitGroups(text) ? QString(text).remove(QLatin1Char(',')) : text);
}

QString FormatLimitWithoutLeadingZero(double value)
{
    return formatLimit(value, false);
}

QString FormatLimitWithLeadingZero(double value)
{
    return formatLimit(value, true);
}

} // namespace pelmora::catalogue
