#pragma once

#include "db/Dialect.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora::db {

class Database;
class Query;

enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Like };

// A column or an expression over columns that a search compares, as the program's own code writes
// it ("s.code", "c.bkk_code || ' ' || c.name"). It can only be made from a string literal of the
// source (the constructor runs at compile time), so no text from input can ever become one.
class SqlExpression {
public:
    consteval SqlExpression(const char* text) : m_text(text) {}
    QString text() const { return QString::fromUtf8(m_text); }

private:
    const char* m_text;
};

// Two ways to build a condition from what a user typed; use the one that matches where it goes:
// - SqlConditions (here): the where clause of a screen's own query (a search list, a lookup). An
//   empty value adds no condition; LIKE patterns use SQL's "%" and "_" as the screen gives them
//   and match without regard to case.
// - reporting::Selection (src/reporting/Condition.h): the record selection of a report. Every
//   condition is applied, an empty value included; like() uses the report wildcards "*" and "?";
//   its formulaText() reads like the old selection formula, for logs and tests.
// Both bind every value; neither takes a column name from input.
//
// The conditions of a search, built from column names of the program's own code and values that
// are always bound: each condition reads "column op :pN" and its value is bound as :pN. A value
// that is null or an empty text adds no condition, so that an empty search field does not narrow
// the search. LIKE patterns are bound as given (the caller adds "%" where it wants them) and match
// without regard to case on both engines.
//
//     SqlConditions where(db);
//     where.add("s.code", Compare::Like, codeBox->text())
//          .add("s.active", Compare::Equal, "A");
//     Query q(db, "SELECT s.id, s.code FROM sample_type s WHERE 1=1" + where.andText());
//     where.bindTo(q);
//     q.exec();
//
// The names :p1, :p2, ... belong to the builder; the caller's own statement uses other names.
class SqlConditions {
public:
    explicit SqlConditions(const Database& db);

    SqlConditions& add(const QString& column, Compare op, const QVariant& value);
    template <typename T>
    SqlConditions& add(const QString& column, Compare op, const std::optional<T>& value)
    {
        return value ? add(column, op, QVariant::fromValue(*value)) : *this;
    }

    // The same for an expression of the code: "(expression) op :pN".
    SqlConditions& addExpression(SqlExpression expression, Compare op, const QVariant& value);

    // A condition that no row meets, for a search whose criterion cannot match anything.
    SqlConditions& addNothing();

    // The column equals one of the values: "column IN (:pN, ...)". Every value is kept, an empty
    // text too (so that a code that stands for nothing matches nothing); an empty list matches no
    // row.
    SqlConditions& addIn(const QString& column, const QVariantList& values);

    bool isEmpty() const { return m_terms.isEmpty(); }

    // " AND <condition> AND <condition>", to follow an existing where clause; empty when there are
    // no conditions.
    QString andText() const;
    // " WHERE <condition> AND <condition>"; empty when there are no conditions.
    QString whereText() const;

    void bindTo(Query& query) const;

private:
    QString placeholderFor(const QVariant& value);

    Dialect m_dialect;
    QList<QString> m_terms;
    QList<QVariant> m_values;
};

} // namespace pelmora::db
