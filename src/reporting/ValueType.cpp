/*
 * Maps the type names used in templates to ValueType and back, and converts values to a given
 * type. One table serves both directions of the names. Conversion takes typed values as they are
 * where it can and parses text otherwise, trying a fixed list of date forms in order.
 */
#include "reporting/ValueType.h"

#include "reporting/ValueFormat.h"

#include <QDate>
#include <QDateTime>
#include <array>

namespace pelmora::reporting {

namespace {

struct TypeName {
    ValueType type;
    const char* name;
};

constexpr std::array<TypeName, 6> kTypeNames = {{
    {ValueType::Text, "text"},
    {ValueType::Integer, "integer"},
    {ValueType::Decimal, "decimal"},
    {ValueType::Date, "date"},
    {ValueType::DateTime, "datetime"},
    {ValueType::Flag, "flag"},
}};

// Takes the first form that fits the whole text: "05-01-2015" is 5 January, as is "05/01/2015",
// since the day comes before the month in both.
QDate parseDate(const QString& text)
{
    for (const char* pattern : {"dd-MM-yyyy", "yyyy-MM-dd", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(text, QLatin1String(pattern));
        if (d.isValid())
            return d;
    }
    return {};
}

QDateTime parseDateTime(const QString& text)
{
    for (const char* pattern : {"dd-MM-yyyy HH:mm:ss", "dd-MM-yyyy HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm",
                                "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(text, QLatin1String(pattern));
        if (d.isValid())
            return d;
    }
    // Text with a date alone is accepted as midnight of that day.
    const QDate day = parseDate(text);
    return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
}

} // namespace

// Names match exactly, in lower case; an unknown one gives nullopt.
std::optional<ValueType> valueTypeFromName(const QString& name)
{
    for (const TypeName& t : kTypeNames) {
        if (name == QLatin1String(t.name))
            return t.type;
    }
    return std::nullopt;
}

QString valueTypeName(ValueType type)
{
    for (const TypeName& t : kTypeNames) {
        if (t.type == type)
            return QLatin1String(t.name);
    }
    return {};
}

// Two kinds of empty result must be kept apart: a null input gives a filled optional holding a
// null QVariant, while nullopt means that the value does not fit the type.
std::optional<QVariant> toValueType(const QVariant& value, ValueType type)
{
    if (value.isNull())
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    // Trimmed for parsing only; the Text case returns the string with its blanks.
    const QString text = value.toString().trimmed();
    bool ok = true;
    switch (type) {
    case ValueType::Text:
        return QVariant(value.toString());
    case ValueType::Integer: {
        const qlonglong n = isText ? text.toLongLong(&ok) : value.toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    case ValueType::Decimal: {
        const double d = isText ? text.toDouble(&ok) : value.toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    case ValueType::Date: {
        // A date with a time is accepted for a Date and loses its time. The other way round, a
        // plain date becomes midnight.
        const QDate d = value.typeId() == QMetaType::QDate       ? value.toDate()
                        : value.typeId() == QMetaType::QDateTime ? value.toDateTime().date()
                                                                 : parseDate(text);
        return d.isValid() ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    case ValueType::DateTime: {
        const QDateTime d = value.typeId() == QMetaType::QDateTime ? value.toDateTime()
                            : value.typeId() == QMetaType::QDate   ? QDateTime(value.toDate(), QTime(0, 0))
                                                                   : parseDateTime(text);
        return d.isValid() ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    case ValueType::Flag:
        // Text must be Y, N or empty, in either case, so "maybe" is refused rather than read as
        // no. Empty text passes and becomes false in isYes().
        if (isText && !text.isEmpty() && text.compare(QLatin1String("Y"), Qt::CaseInsensitive) != 0
            && text.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        return QVariant(ValueFormat::isYes(value));
    }
    return std::nullopt;
}

} // namespace pelmora::reporting
