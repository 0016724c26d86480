#pragma once

#include "reporting/ReportTemplate.h"

#include <QString>
#include <QVariant>

namespace pelmora::reporting {

// The HTML text of one value on a report: escaped, formatted by its declared format.
class CellText {
public:
    // A source column's value, by the column's format (nullptr: shown as it is; dates dd-mm-yyyy).
    static QString column(const QVariant& value, const ColumnFormat* format);
    // A typed value (formula field, parameter, total) with an optional pattern.
    static QString typed(const QVariant& value, ValueType type, const QString& pattern);
    // True when a section tag {{#name?}} should show: 'Y', true, a non-zero number.
    static bool isSet(const QVariant& value);
};

} // namespace pelmora::reporting
