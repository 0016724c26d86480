/*
 * Turns one value into the HTML a band shows, and decides whether a section tag counts as set.
 * Null ends early as empty text or as not set. Other values become raw text through plain or
 * dateText and are then escaped by ValueFormat, while numbers with a pattern and flags go to their
 * own ValueFormat functions. Bands are expanded with template escaping turned off, so raw text
 * must not leave here directly.
 */
#include "reporting/CellText.h"

#include "db/Query.h"
#include "reporting/ValueFormat.h"

namespace pelmora::reporting {

namespace {

// Gives unescaped text; callers wrap it in ValueFormat::html.
QString plain(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return ValueFormat::date(value.toDate());
    case QMetaType::QDateTime:
        return ValueFormat::dateTime(value.toDateTime());
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives 0.3, not
        // 0.30000000000000004.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}

QString dateText(const QVariant& value, const QString& pattern, bool withTime)
{
    if (withTime) {
        // Only a value already held as a date-time is used directly; other types go through the
        // database layer's conversion.
        const QDateTime t = value.typeId() == QMetaType::QDateTime ? value.toDateTime() : db::Query::toDateTime(value);
        return ValueFormat::dateTime(t, pattern.isEmpty() ? QStringLiteral("dd-mm-yyyy hh:nn") : pattern);
    }
    const QDate d = value.typeId() == QMetaType::QDate ? value.toDate() : db::Query::toDate(value);
    return ValueFormat::date(d, pattern.isEmpty() ? QStringLiteral("dd-mm-yyyy") : pattern);
}

} // namespace

QString CellText::column(const QVariant& value, const ColumnFormat* format)
{
    if (value.isNull())
        return {};
    if (!format)
        return ValueFormat::html(plain(value));
    switch (format->kind) {
    case ColumnFormat::Kind::Text:
        return ValueFormat::html(plain(value));
    case ColumnFormat::Kind::Trim:
        return ValueFormat::html(plain(value).trimmed());
    case ColumnFormat::Kind::Lines:
        return ValueFormat::linesHtml(value.toString());
    case ColumnFormat::Kind::Number:
        return ValueFormat::number(value.toDouble(),
                                   format->pattern.isEmpty() ? QStringLiteral("0.####") : format->pattern);
    case ColumnFormat::Kind::Date:
        return ValueFormat::html(dateText(value, format->pattern, false));
    case ColumnFormat::Kind::DateTime:
        return ValueFormat::html(dateText(value, format->pattern, true));
    case ColumnFormat::Kind::Flag:
        return ValueFormat::flag(ValueFormat::isYes(value));
    }
    return {};
}

QString CellText::typed(const QVariant& value, ValueType type, const QString& pattern)
{
    // Checked first because a null number would otherwise convert to 0 and be shown as a value.
    if (value.isNull())
        return {};
    switch (type) {
    case ValueType::Integer:
    case ValueType::Decimal:
        return pattern.isEmpty() ? ValueFormat::html(plain(value)) : ValueFormat::number(value.toDouble(), pattern);
    case ValueType::Date:
        return ValueFormat::html(dateText(value, pattern, false));
    case ValueType::DateTime:
        return ValueFormat::html(dateText(value, pattern, true));
    case ValueType::Flag:
        return ValueFormat::flag(ValueFormat::isYes(value));
    case ValueType::Text:
        // Text takes the linesHtml route here, as Kind::Lines does in column, not the plain one of
        // Kind::Text.
        return ValueFormat::linesHtml(value.toString());
    }
    return {};
}

bool CellText::isSet(const QVariant& value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        // The text is trimmed first, so "  n " and blanks are not set, while "abc" is.
        return !t.isEmpty() && t.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0 && t != QLatin1String("0");
    }
    if (value.typeId() == QMetaType::QByteArray)
        return !value.toByteArray().isEmpty();
    // A date has no yes/no reading, so a non-null one counts as set by its type alone.
    return ValueFormat::isYes(value) || value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

} // namespace pelmora::reporting
