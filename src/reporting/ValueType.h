#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora::reporting {

// The types of report values: formula fields, parameters and condition values.
enum class ValueType { Text, Integer, Decimal, Date, DateTime, Flag };

// "text", "integer", "decimal", "date", "datetime", "flag"; nothing for any other word.
std::optional<ValueType> valueTypeFromName(const QString& name);
QString valueTypeName(ValueType type);

// Converts a value to the type: a QString is parsed (numbers in the C locale, dates as
// dd-mm-yyyy or yyyy-mm-dd, date-times with hh:mm[:ss]); anything else is converted. Nothing when
// the value does not fit the type. A null value stays null.
std::optional<QVariant> toValueType(const QVariant& value, ValueType type);

} // namespace pelmora::reporting
