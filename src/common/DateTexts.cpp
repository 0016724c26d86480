#include "common/DateTexts.h"

#include "db/DbError.h"

#include <optional>

namespace pelmora::common {

namespace {

// The digits of text at [position, position + length), or nothing when any of them is missing or
// is not a digit (an untouched mask position holds "_").
std::optional<int> digitsAt(const QString& text, qsizetype position, qsizetype length)
{
    if (text.size() < position + length)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = position; i < position + length; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

QString ScreenDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

QDate DateLiteral(const QString& screenDate)
{
    const std::optional<int> day = digitsAt(screenDate, 0, 2);
    const std::optional<int> month = digitsAt(screenDate, 3, 2);
    const std::optional<int> year = digitsAt(screenDate, 6, 4);
    if (!day || !month || !year)
        return {};
    return QDate(*year, *month, *day);
}

bool IsValidDate(const QDate& date)
{
    return date.isValid() && date.year() >= 1753 && date.year() <= 9999;
}

QString InvalidDateText(const QString& word)
{
    return word + QStringLiteral(" is invalid format date ");
}

void RequireValidDate(const QDate& date, const QString& word, const QString& operation)
{
    if (!IsValidDate(date))
        throw db::DbError(operation, InvalidDateText(word));
}

} // namespace pelmora::common
