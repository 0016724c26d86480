#pragma once

#include "reporting/ReportTemplate.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>

namespace pelmora::db {
class Database;
}

namespace pelmora::reporting {

// Formula fields whose values statements of their own give (counts over the report's selection).
// The layout reads them on its own connection as late as the template allows: just before the
// report footer when no other band (nor the watermark) shows them, so that the first pages of a
// long report do not wait for them.
struct LateFormulas {
    QStringList names;
    // The values by name; may throw db::DbError.
    std::function<QList<std::pair<QString, QVariant>>(db::Database& db)> read;
};

// The formula fields of a report: typed values set by name (names may hold blanks), starting from
// the defaults the template declares. Values are set as they are; no quoting by callers.
class FormulaFields {
public:
    explicit FormulaFields(const ReportTemplate& report) : m_report(&report) {}
    // The values of other, for a copy of its template.
    FormulaFields(const FormulaFields& other, const ReportTemplate& report)
        : m_report(&report), m_values(other.m_values)
    {
    }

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
