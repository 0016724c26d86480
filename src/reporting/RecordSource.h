#pragma once

#include "reporting/Condition.h"
#include "reporting/FetchedRows.h"
#include "reporting/ReportTemplate.h"
#include "reporting/ValueType.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace pelmora::db {
class Database;
class Query;
}

namespace pelmora::reporting {

// The record source of one report: a table, a view or the template's query, on the program's own
// connection. Knows the source's columns, resolves condition fields against them and runs the one
// query of the report (selection bound, in the report's order: see orderBy).
class RecordSource : public FieldResolver {
public:
    // Reads the source's columns; throws ReportError when the source does not exist.
    RecordSource(db::Database& db, const ReportTemplate& report);
    // The same source on another connection, for a copy of its template (no statement runs).
    RecordSource(const RecordSource& other, db::Database& db, const ReportTemplate& report);

    const QStringList& columns() const { return m_columns; } // lower case, in source order
    bool hasColumn(const QString& name) const { return m_columns.contains(name.toLower()); }

    // Also accept fields qualified with this name (conditions inherited from a parent report).
    void acceptQualifier(const QString& name) { m_qualifiers << name.toLower(); }

    QString column(const QString& field) const override;
    // The type of a field's column as the database reports it (integer, decimal, date, date and
    // time); nothing for text, for what the driver does not tell, and for an unknown field.
    std::optional<ValueType> columnType(const QString& field) const;
    QDate serverToday() const override;

    // Runs the report's query and reads its rows whole (values in the order of columns()).
    QList<QVariantList> fetch(const Condition& selection, const QHash<QString, QVariant>& parameters) const;
    // The same rows kept in a spool as they are read, for a report of any length (a read that
    // fails later throws db::DbError).
    FetchedRows fetchSpooled(const Condition& selection, const QHash<QString, QVariant>& parameters) const;
    // The distinct values of a field over the records of the selection, in their order, at most
    // limit of them.
    QVariantList distinctValues(const QString& field, const Condition& selection,
                                const QHash<QString, QVariant>& parameters, int limit) const;
    // The SQL that open() runs, with its bound values (for logs and tests).
    BoundSql statement(const Condition& selection, const QHash<QString, QVariant>& parameters) const;

private:
    [[noreturn]] void fail(const QString& problem) const;
    QString fromClause() const;
    // The groups, then the template's sort keys, then every other column of the source that the
    // report may print: rows that tie on the template's keys print in one order whatever plan the
    // database picks, the same on both engines, and no row moves between the groups a reader sees.
    // (Rows alike in every printed column print alike in any order; a column that nothing prints
    // would only lengthen the sort and may steer the database to a slower plan.)
    QString orderBy() const;
    void bindParameters(BoundSql& sql, const QHash<QString, QVariant>& parameters) const;
    void readRows(const Condition& selection, const QHash<QString, QVariant>& parameters,
                  const std::function<void(const QVariantList&)>& take) const;

    db::Database& m_db;
    const ReportTemplate& m_report;
    QStringList m_columns;
    QList<QMetaType> m_types; // by column, as the driver reports them
    QStringList m_qualifiers;
    mutable std::optional<QDate> m_today;
};

} // namespace pelmora::reporting
