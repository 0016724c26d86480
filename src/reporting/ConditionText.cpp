/*
 * Reads a text such as sample_no >= 5 into a Condition. One regular expression splits it into
 * field, operator and value; null tests and like are settled at once, while other values are read
 * by the column's type or, where that is not known, by their form. A text that cannot be read
 * gives no condition and a message in error, which must therefore point to a string.
 */
#include "reporting/ConditionText.h"

#include "db/LosslessText.h"

#include <QRegularExpression>
#include <limits>

namespace pelmora::reporting {

namespace {

const QRegularExpression kInteger(QStringLiteral("^[-+]?\\d+$"));
const QRegularExpression kDecimal(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
// Tests the shape only; whether the day exists is left to toValueType.
const QRegularExpression kDate(QStringLiteral("^(\\d{2}-\\d{2}-\\d{4}|\\d{4}-\\d{2}-\\d{2})$"));

// The length test keeps a lone quote from counting as both the opening and the closing one.
bool isQuoted(const QString& raw)
{
    return raw.size() >= 2 && raw.startsWith(QLatin1Char('\'')) && raw.endsWith(QLatin1Char('\''));
}

// Doubled quotes become single ones, so 'O''Brien' gives O'Brien. Text without outer quotes is
// returned unchanged.
QString unquoted(const QString& raw)
{
    return isQuoted(raw) ? raw.mid(1, raw.size() - 2).replace(QLatin1String("''"), QLatin1String("'")) : raw;
}

// A whole number that fits 64 bits, or nothing ("99999999999999999999999" does not become 0).
std::optional<QVariant> integer(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    return ok && kInteger.match(text).hasMatch() ? std::optional<QVariant>(n) : std::nullopt;
}

std::optional<QVariant> decimal(const QString& text)
{
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok && kDecimal.match(text).hasMatch() && qIsFinite(d) ? std::optional<QVariant>(d) : std::nullopt;
}

// A value of a column whose type is known: read as that type, or refused.
std::optional<QVariant> typedValue(const QString& raw, ValueType type, QString* refusal)
{
    // Quotes are allowed around any type, so '42' is read as 42 for an integer column.
    const QString text = unquoted(raw).trimmed();
    std::optional<QVariant> value;
    switch (type) {
    case ValueType::Integer:
        value = integer(text);
        *refusal = QStringLiteral("a whole number from %1 to %2")
                       .arg(std::numeric_limits<qint64>::min())
                       .arg(std::numeric_limits<qint64>::max());
        break;
    case ValueType::Decimal:
        value = decimal(text);
        *refusal = QStringLiteral("a number");
        break;
    case ValueType::Date:
    case ValueType::DateTime:
        value = toValueType(text, type);
        *refusal = QStringLiteral("a date (dd-mm-yyyy or yyyy-mm-dd)");
        break;
    // Text and flags are never refused, and blanks inside the quotes are kept.
    case ValueType::Text:
    case ValueType::Flag:
        return unquoted(raw);
    }
    return value;
}

// A value of a column whose type is not known, read by its form.
std::optional<QVariant> inferredValue(const QString& raw, QString* refusal)
{
    // Quotes force text: '42' stays a string, while 42 becomes a number.
    if (isQuoted(raw))
        return unquoted(raw);
    // Tested before the decimal form, which also matches whole digits. 9223372036854775808 is one
    // too large for 64 bits and is refused here instead of becoming a rounded double.
    if (kInteger.match(raw).hasMatch()) {
        *refusal = QStringLiteral("a whole number within 64 bits");
        return integer(raw);
    }
    if (kDecimal.match(raw).hasMatch())
        return decimal(raw);
    if (kDate.match(raw).hasMatch()) {
        // A value that only looks like a date, such as 99-99-2024, falls through and is compared
        // as text.
        if (const auto d = toValueType(raw, ValueType::Date))
            return *d;
    }
    return raw;
}

} // namespace

std::optional<Condition> ConditionText::parse(const QString& text, QString* error, const ColumnType& columnType)
{
    // The longer operators come first; otherwise a <= 5 would be read as < with the value "= 5".
    // The null tests must end the text, so anything after them makes the form fail.
    static const QRegularExpression form(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)?)\\s*"
                       "(<=|>=|<>|!=|=|<|>|like\\b|is\\s+not\\s+null\\s*$|is\\s+null\\s*$)\\s*(.*?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(text);
    if (!m.hasMatch()) {
        *error = QStringLiteral("not a condition of the form \"field op value\": %1").arg(db::escapedName(text));
        return std::nullopt;
    }
    const FieldCondition field(m.captured(1));
    // Brings spacing and case to one form, so "IS   NOT NULL" equals the literal compared below.
    const QString op = m.captured(2).simplified().toLower();
    const QString raw = m.captured(3);
    if (op == QLatin1String("is null"))
        return field.isNull();
    if (op == QLatin1String("is not null"))
        return field.notNull();
    // An empty text written as '' passes, because raw still holds its two quotes.
    if (raw.isEmpty()) {
        *error = QStringLiteral("the condition has no value: %1").arg(db::escapedName(text));
        return std::nullopt;
    }
    // Handled before the column type is asked for, since a pattern such as 57-* is text even on a
    // number column.
    if (op == QLatin1String("like"))
        return field.like(unquoted(raw));

    // Both an empty columnType and one that returns nothing for this field lead to reading the
    // value by its form.
    const std::optional<ValueType> type = columnType ? columnType(field.name()) : std::nullopt;
    QString refusal;
    const std::optional<QVariant> value = type ? typedValue(raw, *type, &refusal) : inferredValue(raw, &refusal);
    if (!value) {
        const QString column =
            type ? QStringLiteral("the %1 column %2").arg(valueTypeName(*type), field.name()) : field.name();
        *error =
            QStringLiteral("%1 takes %2, not %3: %4").arg(column, refusal, db::escapedName(raw), db::escapedName(text));
        return std::nullopt;
    }
    static const QList<std::pair<QString, CompareOp>> ops = {
        {QStringLiteral("="), CompareOp::Eq},  {QStringLiteral("<>"), CompareOp::Ne},
        {QStringLiteral("!="), CompareOp::Ne}, {QStringLiteral("<"), CompareOp::Lt},
        {QStringLiteral("<="), CompareOp::Le}, {QStringLiteral(">"), CompareOp::Gt},
        {QStringLiteral(">="), CompareOp::Ge},
    };
    for (const auto& [word, compareOp] : ops) {
        if (word == op)
            return field.compare(compareOp, *value);
    }
    *error = QStringLiteral("unknown operator in: %1").arg(db::escapedName(text));
    return std::nullopt;
}

} // namespace pelmora::reporting
