/*
 * Turns numbers, dates, flags and text into what a report shows. Number patterns are taken apart
 * into counts of decimals and two switches, for grouping and for a leading zero, while date
 * patterns are translated letter by letter and handed to QLocale. The functions keep no state and
 * report no errors: an invalid date simply gives an empty string.
 */
#include "reporting/ValueFormat.h"

#include <QLocale>
#include <cmath>

namespace pelmora::reporting::ValueFormat {

namespace {

// A comma goes in wherever the digits still to come are a multiple of three: "1234567" gets one
// before the 2 and one before the 5. The test for i > 0 keeps "123456" from starting with a comma.
QString groupThousands(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// Old day/month/minute letters to Qt's: mm is the month, nn the minutes, hh the 24-hour hour.
QString qtDatePattern(const QString& pattern)
{
    QString out;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        int run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        const QString letters(run, c);
        // The length of a run is kept, so "dd-mm-yyyy hh:nn" becomes "dd-MM-yyyy HH:mm". Letters
        // with no meaning here are quoted, or Qt might read them as format letters of its own.
        if (c == QLatin1Char('m'))
            out += QString(run, QLatin1Char('M'));
        else if (c == QLatin1Char('n'))
            out += QString(run, QLatin1Char('m'));
        else if (c == QLatin1Char('h'))
            out += QString(run, QLatin1Char('H'));
        else if (c.isLetter() && c != QLatin1Char('d') && c != QLatin1Char('y') && c != QLatin1Char('s'))
            out += QLatin1Char('\'') + letters + QLatin1Char('\'');
        else
            out += letters;
        i += run;
    }
    return out;
}

} // namespace

QString number(double value, const QString& pattern)
{
    const int point = int(pattern.indexOf(QLatin1Char('.')));
    const QString integerPart = point < 0 ? pattern : pattern.left(point);
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    const int minDecimals = int(fraction.count(QLatin1Char('0')));
    const int maxDecimals = minDecimals + int(fraction.count(QLatin1Char('#')));
    const bool grouped = integerPart.contains(QLatin1Char(','));
    const bool integerZeroShown = integerPart.contains(QLatin1Char('0'));

    // Rounds to the most decimals the pattern allows; the optional ones are cut again below. The
    // sign is left off until the end so that it cannot disturb the grouping.
    QString text = QString::number(std::fabs(value), 'f', maxDecimals);
    QString whole = text;
    QString decimals;
    if (maxDecimals > 0) {
        whole = text.section(QLatin1Char('.'), 0, 0);
        decimals = text.section(QLatin1Char('.'), 1);
        // Drops only zeros that a '#' allowed: 2.5 with "0.####" goes from "2.5000" to "2.5",
        // while "0.00" keeps "2.50".
        while (decimals.size() > minDecimals && decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
    }
    // Judged after rounding, so -0.004 with "0.00" shows as "0.00" and not "-0.00".
    const bool isZero = whole.toLongLong() == 0 && decimals.count(QLatin1Char('0')) == decimals.size();
    // Without a '0' before the point, 0.5 with "#.00" shows as ".50".
    if (whole == QLatin1String("0") && !integerZeroShown)
        whole.clear();
    if (grouped)
        whole = groupThousands(whole);
    QString out = whole;
    if (!decimals.isEmpty())
        out += QLatin1Char('.') + decimals;
    if (value < 0 && !isZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString date(const QDate& value, const QString& pattern)
{
    return value.isValid() ? QLocale(QLocale::English).toString(value, qtDatePattern(pattern)) : QString();
}

QString dateTime(const QDateTime& value, const QString& pattern)
{
    return value.isValid() ? QLocale(QLocale::English).toString(value, qtDatePattern(pattern)) : QString();
}

// Null is no. Text other than a trimmed "Y", such as "yes" or "1", is no as well.
bool isYes(const QVariant& value)
{
    if (value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble() != 0;
    default:
        return value.toString().trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    }
}

QString flag(bool yes)
{
    return yes ? QStringLiteral("Y") : QStringLiteral("N");
}

QString html(const QString& text)
{
    return text.toHtmlEscaped();
}

QString linesHtml(const QString& text)
{
    // Escaping comes first, or the inserted <br> tags would be escaped too. CR/LF is replaced
    // before the single characters so that it gives one break and not two.
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1String("#NS#"), QLatin1String("<br>"));
    out.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    out.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    return out;
}

} // namespace pelmora::reporting::ValueFormat
