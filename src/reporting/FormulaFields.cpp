/*
 * Checks a name against the template's declarations before using its stored value, so set(),
 * value() and html() all throw for an undeclared field. Only values that were set are stored here.
 */
#include "reporting/FormulaFields.h"

#include "reporting/CellText.h"
#include "reporting/ReportError.h"

namespace pelmora::reporting {

const ValueDeclaration& FormulaFields::declaration(const QString& name) const
{
    const ValueDeclaration* d = m_report->field(name);
    if (!d)
        throw ReportError(m_report->name, QStringLiteral("the formula field %1 does not exist").arg(name));
    return *d;
}

void FormulaFields::set(const QString& name, const QVariant& value)
{
    const ValueDeclaration& d = declaration(name);
    const auto converted = toValueType(value, d.type);
    // Throwing before the insert leaves the field's earlier value in place.
    if (!converted)
        throw ReportError(m_report->name, QStringLiteral("the formula field %1 takes a %2, not \"%3\"")
                                              .arg(name, valueTypeName(d.type), value.toString()));
    m_values.insert(name, *converted);
}

QVariant FormulaFields::value(const QString& name) const
{
    const ValueDeclaration& d = declaration(name);
    // The default serves only a name without an entry.
    return m_values.value(name, d.defaultValue);
}

QString FormulaFields::html(const QString& name) const
{
    const ValueDeclaration& d = declaration(name);
    return CellText::typed(value(name), d.type, d.pattern);
}

} // namespace pelmora::reporting
