#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>

namespace pelmora::reporting {

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

// Turns the field names of a condition into SQL column references of the record source.
class FieldResolver {
public:
    virtual ~FieldResolver() = default;
    // The column for a field ("view_report_cer.sample_no" or "sample_no"); throws ReportError
    // when the source has no such column.
    virtual QString column(const QString& field) const = 0;
    // Today by the database clock (for days-since conditions).
    virtual QDate serverToday() const = 0;
};

// A condition as SQL with its values, ready to be bound.
struct BoundSql {
    QString sql;
    QList<std::pair<QString, QVariant>> values;
};

// A typed record selection: a tree of comparisons over the fields of a report's record source,
// joined with and/or/not. A default-constructed condition selects all records. Conditions are
// immutable values; the operators build new trees.
class Condition {
public:
    struct Node;

    Condition() = default;
    bool isAll() const { return !m_node; }

    Condition operator&&(const Condition& other) const;
    Condition operator||(const Condition& other) const;
    Condition operator!() const;

    // The condition in the old formula style, e.g. {view_report_cer.sample_no} = '57-00001';
    // empty for all records.
    QString formulaText() const;
    // The condition as an SQL expression with bound values named <prefix>0, <prefix>1, ...
    // ("1 = 1" for all records).
    BoundSql toSql(const FieldResolver& resolver, const QString& placeholderPrefix = QStringLiteral(":w")) const;

private:
    friend class FieldCondition;
    explicit Condition(std::shared_ptr<const Node> node) : m_node(std::move(node)) {}
    std::shared_ptr<const Node> m_node;
};

// The conditions that can be put on one field (see Selection::field).
class FieldCondition {
public:
    explicit FieldCondition(QString field) : m_field(std::move(field)) {}
    const QString& name() const { return m_field; }

    // Compare with a value (QString, integer, double, QDate, QDateTime). A null value compares
    // as isNull (Eq) or notNull (Ne).
    Condition compare(CompareOp op, const QVariant& value) const;
    Condition compare(CompareOp op, const FieldCondition& other) const;
    Condition eq(const QVariant& value) const { return compare(CompareOp::Eq, value); }
    Condition ne(const QVariant& value) const { return compare(CompareOp::Ne, value); }
    Condition lt(const QVariant& value) const { return compare(CompareOp::Lt, value); }
    Condition le(const QVariant& value) const { return compare(CompareOp::Le, value); }
    Condition gt(const QVariant& value) const { return compare(CompareOp::Gt, value); }
    Condition ge(const QVariant& value) const { return compare(CompareOp::Ge, value); }
    Condition eq(const FieldCondition& other) const { return compare(CompareOp::Eq, other); }

    // from <= field <= to.
    Condition between(const QVariant& from, const QVariant& to) const;
    // The whole days from .. to, also for date-time fields: from <= field < to + 1 day.
    Condition betweenDays(const QDate& from, const QDate& to) const;
    // The field equals one of the values; an empty list matches nothing.
    Condition in(const QVariantList& values) const;
    // Pattern match without regard to case: '*' stands for any text, '?' for one character.
    Condition like(const QString& pattern) const;
    // The field's text with its line feeds and carriage returns taken out equals the text.
    Condition eqWithoutLineBreaks(const QString& text) const;
    Condition isNull() const;
    Condition notNull() const;
    // Whole days from the field's date to today by the database clock, compared with days.
    Condition daysSince(CompareOp op, int days) const;

private:
    QString m_field;
};

// Entry point of the selection language:
//     Selection::field("view_report_cer.sample_no").eq(sampleNo) && Selection::field("x").notNull()
class Selection {
public:
    static FieldCondition field(const QString& name) { return FieldCondition(name); }
    static Condition all() { return {}; }
};

} // namespace pelmora::reporting
