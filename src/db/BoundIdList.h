#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelmora::db {

class Query;

// An IN list of ids with one bound placeholder per id, so that a set of rows is read by one
// statement however many ids it names. Repeated ids are bound once.
//
//     BoundIdList items(QStringLiteral("item"), itemIds);
//     Query q(db, "SELECT id, name FROM item_maintance WHERE id IN " + items.placeholders());
//     items.bindTo(q);
//     q.exec();
//
// The prefix names the placeholders (":item0", ":item1", ...); two lists of one statement take
// different prefixes. An empty list gives "(NULL)", which matches no row.
class BoundIdList {
public:
    BoundIdList(QString prefix, const QList<qint64>& ids);

    bool isEmpty() const { return m_ids.isEmpty(); }
    const QList<qint64>& ids() const { return m_ids; }
    // "(:item0, :item1, ...)"
    QString placeholders() const;
    void bindTo(Query& query) const;

private:
    QString m_prefix;
    QList<qint64> m_ids;
};

// The same IN list for text keys (sample IDs, report numbers): one bound placeholder per key,
// repeated keys bound once, "(NULL)" for none.
class BoundTextList {
public:
    BoundTextList(QString prefix, const QStringList& keys);

    bool isEmpty() const { return m_keys.isEmpty(); }
    const QStringList& keys() const { return m_keys; }
    QString placeholders() const;
    void bindTo(Query& query) const;

private:
    QString m_prefix;
    QStringList m_keys;
};

} // namespace pelmora::db
