#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelmora::db {

class Dialect;
class Query;

// An IN set of bound ids, so that a set of rows is read by one statement however many ids it names.
// Each engine takes the ids as it prepares and plans them best (see Dialect::listSet): on SQLite
// a statement costs no more to prepare for many ids than for a few. Repeated ids are bound once.
//
//     BoundIdList items(db.dialect(), QStringLiteral("item"), itemIds);
//     Query q(db, "SELECT id, name FROM item_maintance WHERE id IN " + items.placeholders());
//     items.bindTo(q);
//     q.exec();
//
// The name names the placeholders (":item_list..."); two lists of one statement take different
// names. An empty list gives "(NULL)", which matches no row, and binds nothing.
class BoundIdList {
public:
    BoundIdList(const Dialect& dialect, const QString& name, const QList<qint64>& ids);

    bool isEmpty() const { return m_ids.isEmpty(); }
    const QList<qint64>& ids() const { return m_ids; }
    // "(...)": the set for IN and NOT IN.
    QString placeholders() const { return m_set; }
    void bindTo(Query& query) const;

private:
    QList<qint64> m_ids;
    QString m_placeholder;
    bool m_asOneValue;
    QString m_set;
};

// The same IN set for text keys (sample IDs, report numbers): repeated keys bound once, "(NULL)"
// for none.
class BoundTextList {
public:
    BoundTextList(const Dialect& dialect, const QString& name, const QStringList& keys);

    bool isEmpty() const { return m_keys.isEmpty(); }
    const QStringList& keys() const { return m_keys; }
    QString placeholders() const { return m_set; }
    void bindTo(Query& query) const;

private:
    QStringList m_keys;
    QString m_placeholder;
    bool m_asOneValue;
    QString m_set;
};

} // namespace pelmora::db
