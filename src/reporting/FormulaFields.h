#pragma once

#include "reporting/ReportTemplate.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace pelmora::reporting {

// The formula fields of a report: typed values set by name (names may hold blanks), starting from
// the defaults the template declares. Values are set as they are; no quoting by callers.
class FormulaFields {
public:
    explicit FormulaFields(const ReportTemplate& report) : m_report(&report) {}

    // Sets a declared field; the value is converted to the field's type. Throws ReportError when
    // the field is not declared or the value does not fit its type.
    void set(const QString& name, const QVariant& value);
    // The field's value (its default until set); throws ReportError for an undeclared name.
    QVariant value(const QString& name) const;
    // The field's value as HTML text, by its declared pattern.
    QString html(const QString& name) const;

private:
    const ValueDeclaration& declaration(const QString& name) const;

    const ReportTemplate* m_report;
    QHash<QString, QVariant> m_values;
};

} // namespace pelmora::reporting
