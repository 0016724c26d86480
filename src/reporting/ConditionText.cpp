#include "reporting/ConditionText.h"

#include "reporting/ValueType.h"

#include <QRegularExpression>

namespace pelmora::reporting {

namespace {

QVariant typedValue(const QString& raw)
{
    static const QRegularExpression integer(QStringLiteral("^[-+]?\\d+$"));
    static const QRegularExpression decimal(QStringLiteral("^[-+]?\\d*\\.\\d+$"));
    static const QRegularExpression date(QStringLiteral("^(\\d{2}-\\d{2}-\\d{4}|\\d{4}-\\d{2}-\\d{2})$"));
    if (raw.size() >= 2 && raw.startsWith(QLatin1Char('\'')) && raw.endsWith(QLatin1Char('\'')))
        return raw.mid(1, raw.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    if (integer.match(raw).hasMatch())
        return raw.toLongLong();
    if (decimal.match(raw).hasMatch())
        return raw.toDouble();
    if (date.match(raw).hasMatch()) {
        const auto d = toValueType(raw, ValueType::Date);
        if (d)
            return *d;
    }
    return raw;
}

} // namespace

std::optional<Condition> ConditionText::parse(const QString& text, QString* error)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)?)\\s*"
                       "(<=|>=|<>|!=|=|<|>|like\\b|is\\s+not\\s+null\\s*$|is\\s+null\\s*$)\\s*(.*?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(text);
    if (!m.hasMatch()) {
        *error = QStringLiteral("not a condition of the form \"field op value\": %1").arg(text);
        return std::nullopt;
    }
    const FieldCondition field(m.captured(1));
    const QString op = m.captured(2).simplified().toLower();
    const QString raw = m.captured(3);
    if (op == QLatin1String("is null"))
        return field.isNull();
    if (op == QLatin1String("is not null"))
        return field.notNull();
    if (raw.isEmpty()) {
        *error = QStringLiteral("the condition has no value: %1").arg(text);
        return std::nullopt;
    }
    const QVariant value = typedValue(raw);
    if (op == QLatin1String("like"))
        return field.like(value.toString());
    static const QList<std::pair<QString, CompareOp>> ops = {
        {QStringLiteral("="), CompareOp::Eq},  {QStringLiteral("<>"), CompareOp::Ne}, {QStringLiteral("!="), CompareOp::Ne},
        {QStringLiteral("<"), CompareOp::Lt},  {QStringLiteral("<="), CompareOp::Le}, {QStringLiteral(">"), CompareOp::Gt},
        {QStringLiteral(">="), CompareOp::Ge},
    };
    for (const auto& [word, compareOp] : ops) {
        if (word == op)
            return field.compare(compareOp, value);
    }
    *error = QStringLiteral("unknown operator in: %1").arg(text);
    return std::nullopt;
}

} // namespace pelmora::reporting
