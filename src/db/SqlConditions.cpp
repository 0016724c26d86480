/*
 * Collects the terms of a condition as SQL text and their values in a separate list, then joins
 * the terms and binds the values by name. A value's place in the list decides its placeholder,
 * both when the term is written and when it is bound, so the two lists need not be equally long.
 * The text and the binding must come from the same object, with no condition added between them.
 */
#include "db/SqlConditions.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlIdentifier.h"

namespace pelmora::db {

namespace {

QString operatorText(Compare op, const Dialect& dialect)
{
    switch (op) {
    case Compare::Equal:
        return QStringLiteral("=");
    case Compare::NotEqual:
        return QStringLiteral("<>");
    case Compare::Less:
        return QStringLiteral("<");
    case Compare::LessOrEqual:
        return QStringLiteral("<=");
    case Compare::Greater:
        return QStringLiteral(">");
    case Compare::GreaterOrEqual:
        return QStringLiteral(">=");
    case Compare::Like:
        // SQLite's LIKE ignores case already; PostgreSQL needs ILIKE for the same search.
        return dialect.isPostgres() ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
    }
    return {};
}

QString placeholderName(qsizetype index)
{
    // Names count from 1 while the list counts from 0: index 0 is :p1.
    return QStringLiteral(":p%1").arg(index + 1);
}

bool isEmptyValue(const QVariant& value)
{
    // A variant that holds a null QString is not itself null in Qt 6, hence the second test. Zero,
    // false and a text of blanks count as values.
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

SqlConditions::SqlConditions(const Database& db) : m_dialect(db.dialect()) {}

SqlConditions& SqlConditions::add(const QString& column, Compare op, const QVariant& value)
{
    // Checked before the value is looked at, so a wrong column name throws even when the search
    // field is empty.
    checkedIdentifier(column);
    if (isEmptyValue(value))
        return *this;
    m_terms.append(column + QLatin1Char(' ') + operatorText(op, m_dialect) + QLatin1Char(' ') + placeholderFor(value));
    return *this;
}

SqlConditions& SqlConditions::addExpression(SqlExpression expression, Compare op, const QVariant& value)
{
    if (isEmptyValue(value))
        return *this;
    // The parentheses keep the expression one operand, whatever operators it holds.
    m_terms.append(QLatin1Char('(') + expression.text() + QStringLiteral(") ") + operatorText(op, m_dialect)
                   + QLatin1Char(' ') + placeholderFor(value));
    return *this;
}

SqlConditions& SqlConditions::addNothing()
{
    // Takes no placeholder, so the numbering of later values is unaffected.
    m_terms.append(QStringLiteral("1 = 0"));
    return *this;
}

SqlConditions& SqlConditions::addIn(const QString& column, const QVariantList& values)
{
    checkedIdentifier(column);
    // PostgreSQL does not accept an empty IN list, so a term that is false for every row stands in
    // for it.
    if (values.isEmpty())
        return addNothing();
    QStringList names;
    for (const QVariant& value : values)
        names.append(placeholderFor(value));
    // With one value already held, two more give "column IN (:p2, :p3)".
    m_terms.append(column + QStringLiteral(" IN (") + names.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return *this;
}

QString SqlConditions::andText() const
{
    QString text;
    for (const QString& term : m_terms)
        text += QStringLiteral(" AND ") + term;
    return text;
}

QString SqlConditions::whereText() const
{
    if (m_terms.isEmpty())
        return {};
    return QStringLiteral(" WHERE ") + m_terms.join(QStringLiteral(" AND "));
}

void SqlConditions::bindTo(Query& query) const
{
    for (qsizetype i = 0; i < m_values.size(); ++i)
        query.bind(placeholderName(i), m_values.at(i));
}

QString SqlConditions::placeholderFor(const QVariant& value)
{
    m_values.append(value);
    // The value is already appended, so its index is size - 1: the third value has index 2 and
    // becomes :p3.
    return placeholderName(m_values.size() - 1);
}

} // namespace pelmora::db
