/*
 * Decides whether a value may be bound and brings numbers into the form of their column. checked()
 * reads the statement's numeric placeholders on its first call and keeps them, so one object
 * serves one statement. Dates and texts are tested directly; numbers and texts then go through
 * fittedNumber for each numeric column of their placeholder. There readDecimal splits the written
 * number into sign and digits, and fitted rounds it and compares its length with the column. Each
 * refusal leaves as a DbError that carries the SQL.
 */
#include "db/BoundValueCheck.h"

#include "db/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace pelmora::db {

namespace {

// A decimal number by its digits, so that it is rounded as written and not as a binary fraction.
struct Decimal {
    bool negative = false;
    QString integer; // without leading zeros: empty for a number below 1
    // Trailing zeros are kept and none are added: 2.50 holds "50", 2.5 holds "5".
    QString fraction;

    QString text() const
    {
        QString result = negative ? QStringLiteral("-") : QString();
        result += integer.isEmpty() ? QStringLiteral("0") : integer;
        if (!fraction.isEmpty())
            result += QLatin1Char('.') + fraction;
        return result;
    }
};

// The furthest an exponent moves the point: further only makes a number too large for any column,
// or rounds it to zero.
constexpr int kLongestShift = 400;

// Moves at past the digits it returns, which may be none. isDigit also accepts the digits of other
// scripts, hence the limit to ASCII.
QString digitsAt(QStringView text, qsizetype& at)
{
    const qsizetype from = at;
    while (at < text.size() && text.at(at).isDigit() && text.at(at).unicode() < 128)
        ++at;
    return text.mid(from, at - from).toString();
}

// A decimal number as PostgreSQL reads one: blanks around it, a sign, digits with at most one point,
// an exponent. Nothing for any other text.
std::optional<Decimal> readDecimal(QStringView text)
{
    text = text.trimmed();
    Decimal number;
    qsizetype at = 0;
    if (at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-'))
        number.negative = text.at(at++) == u'-';
    number.integer = digitsAt(text, at);
    if (at < text.size() && text.at(at) == u'.') {
        ++at;
        number.fraction = digitsAt(text, at);
    }
    // One side of the point is enough: ".5" and "5." are numbers, "." and "-" are not.
    if (number.integer.isEmpty() && number.fraction.isEmpty())
        return std::nullopt;
    int exponent = 0;
    if (at < text.size() && (text.at(at) == u'e' || text.at(at) == u'E')) {
        ++at;
        const bool down = at < text.size() && text.at(at) == u'-';
        if (at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-'))
            ++at;
        const QString digits = digitsAt(text, at);
        if (digits.isEmpty())
            return std::nullopt;
        exponent = int(std::min<qsizetype>(digits.size() > 4 ? kLongestShift : digits.toInt(), kLongestShift));
        if (down)
            exponent = -exponent;
    }
    // Text left over, as in "12 kg" or "1.2.3", makes the whole no number.
    if (at != text.size())
        return std::nullopt;
    // The point is moved by passing digits across it, with zeros where they run out: 1.25e3 gives
    // 1250, and 12e-3 gives an empty integer part and the fraction 012.
    if (exponent > 0) {
        const qsizetype moved = std::min<qsizetype>(exponent, number.fraction.size());
        number.integer += number.fraction.left(moved) + QString(exponent - moved, u'0');
        number.fraction.remove(0, moved);
    } else if (exponent < 0) {
        const qsizetype moved = std::min<qsizetype>(-exponent, number.integer.size());
        number.fraction.prepend(QString(-exponent - moved, u'0') + number.integer.right(moved));
        number.integer.chop(moved);
    }
    // fitted counts these digits against the column, so 007 must count as one digit.
    while (number.integer.startsWith(u'0'))
        number.integer.remove(0, 1);
    return number;
}

// Rounds to the given decimals, half away from zero.
void roundTo(Decimal& number, int decimals)
{
    // Also ensures that the digit read next exists.
    if (number.fraction.size() <= decimals)
        return;
    const bool up = number.fraction.at(decimals) >= u'5';
    number.fraction.truncate(decimals);
    if (up) {
        // The carry runs through both parts as one string: 9.995 to two decimals is cut to 999,
        // turns into 000, gets a 1 in front and is split again as 10 and 00.
        QString digits = number.integer + number.fraction;
        qsizetype at = digits.size() - 1;
        for (; at >= 0 && digits.at(at) == u'9'; --at)
            digits[at] = u'0';
        if (at < 0)
            digits.prepend(u'1');
        else
            digits[at] = QChar(digits.at(at).unicode() + 1);
        number.integer = digits.left(digits.size() - decimals);
        number.fraction = digits.right(decimals);
    }
    // -0.004 at two decimals becomes 0.00, not -0.00.
    if (number.integer.isEmpty() && number.fraction.count(u'0') == number.fraction.size())
        number.negative = false;
}

[[noreturn]] void refuseNumber(const NumericColumn& column, const QString& shown, const QString& reason,
                               const QString& sql)
{
    throw DbError(QStringLiteral("accept the %1 %2").arg(column.label, shown), reason, sql);
}

// The number in the form the column keeps, or a refusal.
Decimal fitted(const NumericColumn& column, std::optional<Decimal> number, const QString& shown, const QString& sql)
{
    if (!number)
        refuseNumber(column, shown, QStringLiteral("The %1 must be a number.").arg(column.label), sql);
    // Rounding comes before the length check because a carry can add a digit: 99.995 becomes
    // 100.00, which a column of two integer digits refuses.
    roundTo(*number, column.scale);
    if (number->integer.size() > column.integerDigits())
        refuseNumber(column, shown,
                     QStringLiteral("The %1 can have at most %2 digits before the decimal point.")
                         .arg(column.label)
                         .arg(column.integerDigits()),
                     sql);
    return *number;
}

bool isWholeNumberType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isFractionType(int type)
{
    return type == QMetaType::Double || type == QMetaType::Float;
}

QVariant fittedNumber(const NumericColumn& column, const QVariant& value, const QString& sql)
{
    const int type = value.typeId();
    if (isFractionType(type)) {
        const double number = value.toDouble();
        // Used only in the message. An infinite or NaN value leaves written empty, which fitted
        // refuses as no number.
        const QString shown = QString::number(number, 'g', QLocale::FloatingPointShortest);
        // The shortest text that reads back as the double: what PostgreSQL is sent and rounds.
        const std::optional<Decimal> written =
            std::isfinite(number) ? readDecimal(QString::number(number, 'f', QLocale::FloatingPointShortest))
                                  : std::nullopt;
        return fitted(column, written, shown, sql).text().toDouble();
    }
    if (isWholeNumberType(type)) {
        // Called for its refusal alone; the value keeps its integer type.
        fitted(column, readDecimal(value.toString()), value.toString(), sql);
        return value;
    }
    // The text comes back rewritten, not only rounded: " 007.50 " is bound as 7.50 and 1e2 as 100.
    // A refusal quotes at most its first 40 characters.
    const QString text = value.toString();
    return fitted(column, readDecimal(text), QLatin1Char('"') + text.left(40) + QLatin1Char('"'), sql).text();
}

// QDate itself also accepts years before 1 and after 9999.
bool isStorableDate(const QDate& date)
{
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

} // namespace

QVariant BoundValueCheck::checked(const QString& sql, const QString& placeholder, const QVariant& value)
{
    // The outer optional tells whether the statement was read, the inner one whether it could be.
    // A failed reading is kept too, so later calls throw again, even for a NULL value.
    if (!m_numbers) {
        m_numbers = numericPlaceholders(sql);
        // A statement that writes where the check cannot see would store what it was not asked to.
        if (!*m_numbers)
            throw DbError(QStringLiteral("check the values of the statement"),
                          QStringLiteral("The statement writes rows in a form whose values cannot be checked: name "
                                         "the table without its schema, list the columns of an INSERT and set each "
                                         "column of an UPDATE by itself."),
                          sql);
    }
    if (value.isNull())
        return value;
    const int type = value.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        const bool storable = type == QMetaType::QDate
                                  ? isStorableDate(value.toDate())
                                  : value.toDateTime().isValid() && isStorableDate(value.toDateTime().date());
        if (!storable)
            throw DbError(QStringLiteral("accept the date"),
                          QStringLiteral("The date is not a real calendar date (years 1 to 9999)."), sql);
        return value;
    }
    // A QVariant that holds a null QString is not null itself, so the test above lets it through;
    // in a numeric column it would be refused as no number.
    const bool isText = type == QMetaType::QString;
    if (isText && value.toString().isNull())
        return value; // bound as NULL
    if (isText && value.toString().contains(QChar(u'\0')))
        throw DbError(QStringLiteral("accept the text"),
                      QStringLiteral("A text may not contain the NUL character (code 0)."), sql);
    // Other types, such as bool or a byte array, pass unchanged even into a numeric column.
    if (!isText && !isFractionType(type) && !isWholeNumberType(type))
        return value;
    QVariant result = value;
    // One placeholder may feed several columns. Each takes the result of the one before: with
    // scales 2 and then 1, 1.238 becomes 1.24 and then 1.2. Without a numeric column the value
    // stays as given.
    for (auto [at, end] = (*m_numbers)->equal_range(placeholder); at != end; ++at)
        result = fittedNumber(**at, result, sql);
    return result;
}

} // namespace pelmora::db
