#pragma once

#include <QList>
#include <QString>

namespace pelmora::db {

class Dialect;
class Query;

// An IN set of bound values (ids or text keys such as sample IDs), so that a set of rows is read by
// one statement however many values it names. Each engine takes the values as it prepares and plans
// them best (see Dialect::listSet): on SQLite a statement costs no more to prepare for many values
// than for a few. Repeated values are bound once.
//
//     BoundIdList items(db.dialect(), QStringLiteral("item"), itemIds);
//     Query q(db, "SELECT id, name FROM item_maintance WHERE id IN " + items.placeholders());
//     items.bindTo(q);
//     q.exec();
//
// The name names the placeholders (":item_list..."); two lists of one statement take different
// names. An empty list gives "(NULL)", which matches no row, and binds nothing.
template <typename T>
class BoundList {
public:
    BoundList(const Dialect& dialect, const QString& name, const QList<T>& values);

    bool isEmpty() const { return m_values.isEmpty(); }
    // The values without repeats, in their first order.
    const QList<T>& values() const { return m_values; }
    // "(...)": the set for IN and NOT IN.
    QString placeholders() const { return m_set; }
    void bindTo(Query& query) const;

private:
    QList<T> m_values;
    QString m_placeholder;
    bool m_asOneValue;
    QString m_set;
};

extern template class BoundList<qint64>;
extern template class BoundList<QString>;

using BoundIdList = BoundList<qint64>;
using BoundTextList = BoundList<QString>;

} // namespace pelmora::db
