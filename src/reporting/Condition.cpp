/*
 * Builds record selections as trees of immutable nodes and writes them out in two forms.
 * FieldCondition makes the leaves and the operators of Condition join them, sharing existing nodes
 * instead of copying them. SqlWriter walks a tree to give SQL with bound values, and formula walks
 * the same tree to give readable text. A condition without a node stands for all records, and each
 * entry point deals with that case before it follows the pointer.
 */
#include "reporting/Condition.h"

#include <QDateTime>

namespace pelmora::reporting {

// The kind decides which members of a Node mean anything. A new kind needs a case in both
// SqlWriter::write and formula, since each falls through to an empty string for a kind it does not
// handle.
enum class NodeKind {
    Compare,
    CompareField,
    Between,
    In,
    Like,
    EqualWithoutLineBreaks,
    IsNull,
    NotNull,
    DaysSince,
    And,
    Or,
    Not
};

// Nodes are held as pointers to const, so one subtree can belong to several conditions at once.
// Changing a node after it is shared would change all of them.
struct Condition::Node {
    NodeKind kind;
    QString field;
    QString otherField;
    // For Between this is the operator of the upper bound: Le includes the end, Lt leaves it out.
    CompareOp op = CompareOp::Eq;
    // One value for Compare, Like and EqualWithoutLineBreaks, lower and upper bound for Between,
    // any number for In.
    QVariantList values;
    int days = 0;
    // One child for Not, two or more for And and Or.
    QList<std::shared_ptr<const Node>> children;
};

namespace {

using NodePtr = std::shared_ptr<const Condition::Node>;

QString sqlOperator(CompareOp op)
{
    switch (op) {
    case CompareOp::Eq:
        return QStringLiteral("=");
    case CompareOp::Ne:
        return QStringLiteral("<>");
    case CompareOp::Lt:
        return QStringLiteral("<");
    case CompareOp::Le:
        return QStringLiteral("<=");
    case CompareOp::Gt:
        return QStringLiteral(">");
    case CompareOp::Ge:
        return QStringLiteral(">=");
    }
    return {};
}

// Writes the value as a literal inside the formula text; the SQL form binds its values instead. 5
// March 2024 becomes Date(2024,3,5), without leading zeros.
QString formulaValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
    }
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        // Each arg call fills the lowest marker still left, so the calls must stay in the order
        // year to second. Fractions of a second are dropped.
        return QStringLiteral("DateTime(%1,%2,%3,%4,%5,%6)")
            .arg(d.date().year())
            .arg(d.date().month())
            .arg(d.date().day())
            .arg(d.time().hour())
            .arg(d.time().minute())
            .arg(d.time().second());
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        // Everything else is quoted as text, with inner quotes doubled: O'Brien becomes
        // 'O''Brien'.
        return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    }
}

QString formulaField(const QString& field)
{
    return QLatin1Char('{') + field + QLatin1Char('}');
}

// '*' and '?' become SQL wildcards; SQL's own wildcard characters in the pattern stay literal.
QString sqlLikePattern(const QString& pattern)
{
    QString out;
    // The backslash is escaped as well, because the LIKE clause names it as its escape character.
    // For example, 5%_a* becomes 5\%\_a%, where only the last % is a wildcard.
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            out += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            out += QLatin1Char('_');
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else
            out += c;
    }
    return out;
}

// The initializer fills the members by position, so it must follow their order in Node. And, Or
// and Not nodes pass an empty field.
Condition::Node leaf(NodeKind kind, const QString& field)
{
    Condition::Node n{kind, field, {}, CompareOp::Eq, {}, 0, {}};
    return n;
}

// Serves a single toSql call: the placeholder numbers come from the values gathered so far, so a
// second tree written with the same writer would continue the numbering.
class SqlWriter {
public:
    SqlWriter(const FieldResolver& resolver, const QString& prefix) : m_resolver(resolver), m_prefix(prefix) {}

    QString write(const Condition::Node& n)
    {
        switch (n.kind) {
        case NodeKind::Compare:
            return col(n.field) + QLatin1Char(' ') + sqlOperator(n.op) + QLatin1Char(' ') + bind(n.values.at(0));
        case NodeKind::CompareField:
            return col(n.field) + QLatin1Char(' ') + sqlOperator(n.op) + QLatin1Char(' ') + col(n.otherField);
        case NodeKind::Between: {
            const QString c = col(n.field);
            // The operator of the node makes the range closed (Le) or half-open (Lt). The arg call
            // with several strings replaces in one pass, so a percent sign in a column name is not
            // taken for a marker.
            return QStringLiteral("(%1 >= %2 AND %1 %3 %4)")
                .arg(c, bind(n.values.at(0)), sqlOperator(n.op), bind(n.values.at(1)));
        }
        case NodeKind::In: {
            // An IN list may not be empty in standard SQL, so a condition that is always false
            // stands in. This comes before the column lookup because the negation of "all records"
            // arrives here with an empty field name, which the resolver could not look up.
            if (n.values.isEmpty())
                return QStringLiteral("1 = 0");
            const QString c = col(n.field);
            QStringList names;
            for (const QVariant& v : n.values)
                names << bind(v);
            return c + QStringLiteral(" IN (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        case NodeKind::Like:
            // Both sides are lowered so that case does not matter. The pattern is translated
            // before it is bound, so 57-* is bound as 57-%.
            return QStringLiteral("lower(%1) LIKE lower(%2) ESCAPE '\\'")
                .arg(col(n.field), bind(sqlLikePattern(n.values.at(0).toString())));
        // Line breaks are taken out of the column only. A compared text that holds a line break
        // itself therefore matches no row.
        case NodeKind::EqualWithoutLineBreaks: {
            const QString lineFeed = bind(QStringLiteral("\n"));
            const QString carriageReturn = bind(QStringLiteral("\r"));
            return QStringLiteral("replace(replace(%1, %2, ''), %3, '') = %4")
                .arg(col(n.field), lineFeed, carriageReturn, bind(n.values.at(0)));
        }
        case NodeKind::IsNull:
            return col(n.field) + QStringLiteral(" IS NULL");
        case NodeKind::NotNull:
            return col(n.field) + QStringLiteral(" IS NOT NULL");
        case NodeKind::DaysSince:
            return daysSince(n);
        case NodeKind::And:
        case NodeKind::Or: {
            // Each part gets its own parentheses, so an OR below an AND keeps its grouping
            // whatever the precedence.
            QStringList parts;
            for (const NodePtr& child : n.children)
                parts << QLatin1Char('(') + write(*child) + QLatin1Char(')');
            return parts.join(n.kind == NodeKind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
        }
        case NodeKind::Not:
            return QStringLiteral("NOT (") + write(*n.children.at(0)) + QLatin1Char(')');
        }
        return {};
    }

    // Pairs of placeholder name and value, which toSql hands out once the tree is written.
    QList<std::pair<QString, QVariant>> values;

private:
    QString col(const QString& field) { return m_resolver.column(field); }

    // The name is made before the value is added, so with the prefix :w the first value is :w0 and
    // the next :w1. Since each name is stored with its value, it does not matter which of several
    // bind calls in one argument list runs first. Conditions that share a statement need different
    // prefixes.
    QString bind(const QVariant& value)
    {
        const QString name = m_prefix + QString::number(values.size());
        values.append({name, value});
        return name;
    }

    // days since the field = today - the field's day. "at least n days" is "field before the
    // start of day today - n + 1"; every comparison is a half-open range of whole days.
    QString daysSince(const Condition::Node& n)
    {
        const QDate today = m_resolver.serverToday();
        const QString c = col(n.field);
        // With today 10 March and 3 days, day is 7 March and nextDay 8 March. "At least 3" is then
        // before 8 March, "more than 3" before 7 March, "at most 3" from 7 March on and "less than
        // 3" from 8 March on. A field at 23:59 on 7 March still counts as 3 days.
        const QDate day = today.addDays(-n.days); // the day that is exactly n days ago
        const QDate nextDay = day.addDays(1);
        switch (n.op) {
        case CompareOp::Eq:
            return QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(c, bind(day), bind(nextDay));
        // A null field fails both comparisons, so rows without a date are not selected here
        // either.
        case CompareOp::Ne:
            return QStringLiteral("(%1 < %2 OR %1 >= %3)").arg(c, bind(day), bind(nextDay));
        case CompareOp::Ge:
            return c + QStringLiteral(" < ") + bind(nextDay);
        case CompareOp::Gt:
            return c + QStringLiteral(" < ") + bind(day);
        case CompareOp::Le:
            return c + QStringLiteral(" >= ") + bind(day);
        case CompareOp::Lt:
            return c + QStringLiteral(" >= ") + bind(nextDay);
        }
        return {};
    }

    // Held by reference, so the resolver must outlive the writer.
    const FieldResolver& m_resolver;
    QString m_prefix;
};

// Mirrors SqlWriter::write with the same recursion but without a resolver: field names appear as
// given, and days since stays relative to CurrentDate instead of becoming fixed days.
QString formula(const Condition::Node& n)
{
    const QString f = formulaField(n.field);
    switch (n.kind) {
    case NodeKind::Compare:
        return f + QLatin1Char(' ') + sqlOperator(n.op) + QLatin1Char(' ') + formulaValue(n.values.at(0));
    case NodeKind::CompareField:
        return f + QLatin1Char(' ') + sqlOperator(n.op) + QLatin1Char(' ') + formulaField(n.otherField);
    case NodeKind::Between:
        // The half-open range comes from betweenDays, whose second value is already the day after
        // the last one. March 2024 reads as from Date(2024,3,1) and before Date(2024,4,1).
        if (n.op == CompareOp::Lt)
            return QStringLiteral("%1 >= %2 and %1 < %3")
                .arg(f, formulaValue(n.values.at(0)), formulaValue(n.values.at(1)));
        return QStringLiteral("%1 in %2 to %3").arg(f, formulaValue(n.values.at(0)), formulaValue(n.values.at(1)));
    case NodeKind::In: {
        if (n.field.isEmpty())
            return QStringLiteral("False");
        QStringList items;
        for (const QVariant& v : n.values)
            items << formulaValue(v);
        return f + QStringLiteral(" in [") + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case NodeKind::Like:
        return f + QStringLiteral(" like ") + formulaValue(n.values.at(0));
    case NodeKind::EqualWithoutLineBreaks:
        return QStringLiteral("replace(replace(%1,chr(10),''),chr(13),'') = %2").arg(f, formulaValue(n.values.at(0)));
    case NodeKind::IsNull:
        return QStringLiteral("isNull(%1)").arg(f);
    case NodeKind::NotNull:
        return QStringLiteral("not isNull(%1)").arg(f);
    case NodeKind::DaysSince:
        return QStringLiteral("CurrentDate - %1 %2 %3").arg(f, sqlOperator(n.op)).arg(n.days);
    case NodeKind::And:
    case NodeKind::Or: {
        QStringList parts;
        for (const NodePtr& child : n.children) {
            // Only a nested And or Or needs parentheses; Not brings its own, and the other kinds
            // are single tests.
            const bool wrap = child->kind == NodeKind::And || child->kind == NodeKind::Or;
            parts << (wrap ? QLatin1Char('(') + formula(*child) + QLatin1Char(')') : formula(*child));
        }
        return parts.join(n.kind == NodeKind::And ? QStringLiteral(" and ") : QStringLiteral(" or "));
    }
    case NodeKind::Not:
        return QStringLiteral("not (") + formula(*n.children.at(0)) + QLatin1Char(')');
    }
    return {};
}

} // namespace

namespace {

// A run of conditions joined by one operator is one node: "a and b and c", not "(a and b) and c".
QList<NodePtr> joinedChildren(NodeKind kind, const NodePtr& left, const NodePtr& right)
{
    // Takes over the children of a side of the same kind and adds any other side whole, keeping
    // left before right. Both sides must be non-null, which the operators ensure by handling "all
    // records" first.
    QList<NodePtr> children;
    for (const NodePtr& side : {left, right}) {
        if (side->kind == kind)
            children += side->children;
        else
            children << side;
    }
    return children;
}

} // namespace

// "All records" is neutral here: joined with it, the other condition comes back unchanged and no
// node is made.
Condition Condition::operator&&(const Condition& other) const
{
    if (isAll())
        return other;
    if (other.isAll())
        return *this;
    Node n = leaf(NodeKind::And, {});
    n.children = joinedChildren(NodeKind::And, m_node, other.m_node);
    return Condition(std::make_shared<const Node>(std::move(n)));
}

// "All records" swallows the other side, since a row already selected by it needs no second test.
Condition Condition::operator||(const Condition& other) const
{
    if (isAll() || other.isAll())
        return {};
    Node n = leaf(NodeKind::Or, {});
    n.children = joinedChildren(NodeKind::Or, m_node, other.m_node);
    return Condition(std::make_shared<const Node>(std::move(n)));
}

Condition Condition::operator!() const
{
    Node n = leaf(NodeKind::Not, {});
    if (isAll()) {
        // "not all records" selects nothing.
        return FieldCondition({}).in({});
    }
    n.children = {m_node};
    return Condition(std::make_shared<const Node>(std::move(n)));
}

QString Condition::formulaText() const
{
    return m_node ? formula(*m_node) : QString();
}

// Returns a complete expression even for "all records", so the caller can put it after WHERE or
// AND without a special case.
BoundSql Condition::toSql(const FieldResolver& resolver, const QString& placeholderPrefix) const
{
    if (!m_node)
        return {QStringLiteral("1 = 1"), {}};
    SqlWriter writer(resolver, placeholderPrefix);
    BoundSql out;
    out.sql = writer.write(*m_node);
    out.values = writer.values;
    return out;
}

// In SQL a comparison with NULL is never true, so = and <> with a null value turn into IS NULL and
// IS NOT NULL. The other operators keep the null value as it is.
Condition FieldCondition::compare(CompareOp op, const QVariant& value) const
{
    if (value.isNull() && op == CompareOp::Eq)
        return isNull();
    if (value.isNull() && op == CompareOp::Ne)
        return notNull();
    Condition::Node n = leaf(NodeKind::Compare, m_field);
    n.op = op;
    n.values = {value};
    return Condition(std::make_shared<const Condition::Node>(std::move(n)));
}

// Nulls get no special handling here: in SQL a row where either field is null matches neither =
// nor <>.
Condition FieldCondition::compare(CompareOp op, const FieldCondition& other) const
{
    Condition::Node n = leaf(NodeKind::CompareField, m_field);
    n.op = op;
    n.otherField = other.m_field;
    return Condition(std::make_shared<const Condition::Node>(std::move(n)));
}

Condition FieldCondition::between(const QVariant& from, const QVariant& to) const
{
    Condition::Node n = leaf(NodeKind::Between, m_field);
    n.op = CompareOp::Le;
    n.values = {from, to};
    return Condition(std::make_shared<const Condition::Node>(std::move(n)));
}

// The end moves to the start of the next day. For 1 to 31 March the test is before 1 April, so 31
// March 23:30 is included, which a closed range ending at 31 March 00:00 would miss.
Condition FieldCondition::betweenDays(const QDate& from, const QDate& to) const
{
    Condition::Node n = leaf(NodeKind::Between, m_field);
    n.op = CompareOp::Lt;
    n.values = {from, to.addDays(1)};
    return Condition(std::make_shared<const Condition::Node>(std::move(n)));
}

// An empty list is stored as it is; the SQL writer turns it into a condition that matches nothing.
Condition FieldCondition::in(const QVariantList& values) const
{
    Condition::Node n = leaf(NodeKind::In, m_field);
    n.values = values;
    return Condition(std::make_shared<const Condition::Node>(std::move(n)));
}

// The pattern is stored with its * and ?, so the formula text shows it as given and only the SQL
// form translates it.
Condition FieldCondition::like(const QString& pattern) const
{
    Condition::Node n = leaf(NodeKind::Like, m_field);
    n.values = {pattern};
    return Condition(std::make_shared<const Condition::Node>(std::move(n)));
}

Condition FieldCondition::eqWithoutLineBreaks(const QString& text) const
{
    Condition::Node n = leaf(NodeKind::EqualWithoutLineBreaks, m_field);
    n.values = {text};
    return Condition(std::make_shared<const Condition::Node>(std::move(n)));
}

Condition FieldCondition::isNull() const
{
    return Condition(std::make_shared<const Condition::Node>(leaf(NodeKind::IsNull, m_field)));
}

Condition FieldCondition::notNull() const
{
    return Condition(std::make_shared<const Condition::Node>(leaf(NodeKind::NotNull, m_field)));
}

// Keeps the number of days, not a date. The day is worked out when toSql runs, so a condition
// built earlier still follows the current day of the database.
Condition FieldCondition::daysSince(CompareOp op, int days) const
{
    Condition::Node n = leaf(NodeKind::DaysSince, m_field);
    n.op = op;
    n.days = days;
    return Condition(std::make_shared<const Condition::Node>(std::move(n)));
}

} // namespace pelmora::reporting
