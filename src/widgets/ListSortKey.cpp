/*
 * Turns a cell's value into a typed key and puts two keys in order, so that rows sort by what a
 * cell means and not by its spelling. forCell() picks the value to read and build() makes the key:
 * typed values pass through, with numbers as doubles, and other values become text read by the
 * column's type. Text that does not read gives an invalid QVariant, which lessThan() places first.
 * No state is kept between calls, so keys can be built once and compared later.
 */
#include "widgets/ListSortKey.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace pelmora::widgets {

namespace {

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isTyped(const QVariant& value)
{
    const int id = value.typeId();
    return isNumber(value) || id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime;
}

// Halves round away from zero: 2.5 at 0 decimals gives 3 and -2.5 gives -3. Values that round
// alike become equal keys, so 2.6 and 3.4 tie in a whole-number column.
QVariant roundedTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Keys of different kinds never meet in one well-declared column; when they do, no key comes
// first, then numbers, dates, times and texts.
int kindRank(const QVariant& key)
{
    if (!key.isValid())
        return 0;
    if (isNumber(key))
        return 1;
    switch (key.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return 2;
    case QMetaType::QTime:
        return 3;
    default:
        return 4;
    }
}

// A date or date-time key as (day, time of day): compared as the wall clock shows them, without
// asking the time zone (which is slow and the same for every row).
std::pair<QDate, QTime> wallClock(const QVariant& key)
{
    if (key.typeId() == QMetaType::QDate)
        return {key.toDate(), QTime(0, 0)};
    const QDateTime dateTime = key.toDateTime();
    return {dateTime.date(), dateTime.time()};
}

// The text of a text key, read in place: a sort compares every key many times over, and
// QVariant::toString() hands out a counted copy each time.
QStringView textOf(const QVariant& key, QString& converted)
{
    // The view points into the key or into converted, so both must outlive it; lessThan() gives
    // each side its own buffer for that reason.
    if (key.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(key.constData());
    converted = key.toString();
    return converted;
}

} // namespace

QVariant ListSortKey::build(const QVariant& value, ListSortType type)
{
    if (!value.isValid() || value.isNull())
        return {};
    // A typed value bypasses the column's type: a double 3.7 stays 3.7 in a WholeNumber column,
    // while the text "3.7" becomes 4.
    if (isTyped(value))
        return isNumber(value) ? QVariant(value.toDouble()) : value;

    const QString text = value.toString();
    switch (type) {
    case ListSortType::Plain:
        return text;
    case ListSortType::Text:
        return textKey(text);
    case ListSortType::WholeNumber:
    case ListSortType::LongNumber:
    case ListSortType::Decimal: {
        const std::optional<double> number = leadingNumber(text);
        if (!number)
            return {};
        return roundedTo(*number, type == ListSortType::Decimal ? 4 : 0);
    }
    case ListSortType::Date: {
        const QDate date = dayMonthYear(text);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case ListSortType::Time: {
        const QTime time = timeOfDay(text);
        return time.isValid() ? QVariant(time) : QVariant();
    }
    }
    return text;
}

// Validity alone decides: a sort value that is valid but null is still the one chosen, and gives
// no key whatever the cell displays.
QVariant ListSortKey::forCell(const QVariant& sortValue, const QVariant& displayValue, ListSortType type)
{
    return build(sortValue.isValid() ? sortValue : displayValue, type);
}

bool ListSortKey::lessThan(const QVariant& leftKey, const QVariant& rightKey)
{
    const int leftRank = kindRank(leftKey);
    const int rightRank = kindRank(rightKey);
    if (leftRank != rightRank)
        return leftRank < rightRank;
    switch (leftRank) {
    // Two cells without a key are equal; answering true here would break the strict ordering that
    // sorting algorithms require.
    case 0:
        return false;
    case 1:
        return leftKey.toDouble() < rightKey.toDouble();
    case 2:
        return wallClock(leftKey) < wallClock(rightKey);
    case 3:
        return leftKey.toTime() < rightKey.toTime();
    // Plain keys keep their case, so it is ignored here: "Abc" and "abc" tie.
    default: {
        QString leftText;
        QString rightText;
        return textOf(leftKey, leftText).compare(textOf(rightKey, rightText), Qt::CaseInsensitive) < 0;
    }
    }
}

// The range is checked before the cast, so an undeclared column, text that is no number, or 7 all
// give Plain.
ListSortType ListSortKey::typeOf(const QVariant& declared)
{
    bool ok = false;
    const int number = declared.toInt(&ok);
    if (!ok || number < int(ListSortType::Plain) || number > int(ListSortType::Time))
        return ListSortType::Plain;
    return ListSortType(number);
}

QString ListSortKey::textKey(const QString& text)
{
    QString key = text.toLower().trimmed();
    // The second test sees what the first left: "The A Team" becomes "a team", then "team". A text
    // that is only "the" stays, as trimming leaves no blank after it.
    if (key.startsWith(QLatin1String("the ")))
        key.remove(0, 4);
    if (key.startsWith(QLatin1String("a ")))
        key.remove(0, 2);
    return key;
}

// Collects a plain number and stops at the first character that does not fit: " -1,234.50 kg" is
// gathered as "-1234.50" and gives -1234.5. A lone sign or point has no digits and gives none.
std::optional<double> ListSortKey::leadingNumber(const QString& text)
{
    QString number;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && text.at(i).isSpace())
        ++i;
    if (i < size && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        number += text.at(i++);
    bool hasDigits = false;
    while (i < size) {
        const QChar c = text.at(i);
        // isDigit() also accepts digits of other scripts; the bound keeps to ASCII.
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            hasDigits = true;
        } else if (c == QLatin1Char(',') && hasDigits && i + 1 < size && text.at(i + 1).isDigit()) {
            // a thousands separator between digits
        } else {
            break;
        }
        ++i;
    }
    if (i < size && text.at(i) == QLatin1Char('.')) {
        number += QLatin1Char('.');
        ++i;
        while (i < size && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            number += text.at(i++);
            hasDigits = true;
        }
    }
    if (!hasDigits)
        return std::nullopt;
    bool ok = false;
    // The C locale reads the point as the decimal sign whatever the user's settings.
    const double value = QLocale::c().toDouble(number, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QDate ListSortKey::dayMonthYear(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool dayOk = false;
    bool monthOk = false;
    bool yearOk = false;
    const int day = trimmed.mid(0, 2).toInt(&dayOk);
    const int month = trimmed.mid(3, 2).toInt(&monthOk);
    const int year = trimmed.mid(6, 4).toInt(&yearOk);
    // The year must fill four characters, so "05-03-24" is refused instead of read as year 24. An
    // impossible day such as 31-02-2024 passes here, but QDate is then invalid and build() gives
    // no key.
    if (!dayOk || !monthOk || !yearOk || trimmed.mid(6, 4).size() != 4)
        return {};
    return QDate(year, month, day);
}

QTime ListSortKey::timeOfDay(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The whole text must match a format, and the first match wins: "2:05 PM" fails both 24-hour
    // forms and is read by the last as 14:05.
    for (const char* format : {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP"}) {
        const QTime time = QTime::fromString(trimmed, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return {};
}

} // namespace pelmora::widgets
