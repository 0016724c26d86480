#include "db/BoundIdList.h"

#include "db/Dialect.h"
#include "db/Query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace pelmora::db {

namespace {

template <typename T>
QList<T> withoutRepeats(const QList<T>& values)
{
    QList<T> distinct;
    QSet<T> seen;
    for (const T& value : values) {
        if (!seen.contains(value)) {
            seen.insert(value);
            distinct.append(value);
        }
    }
    return distinct;
}

// The placeholder of a list: named apart from the statement's own values (":item_list").
QString listPlaceholder(const QString& name)
{
    return QLatin1Char(':') + name + QStringLiteral("_list");
}

// Binds the values of a list as the dialect takes them (see Dialect::listSet).
template <typename T>
void bindList(Query& query, const QString& placeholder, bool asOneValue, const QList<T>& values)
{
    if (values.isEmpty())
        return;
    if (!asOneValue) {
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bind(Dialect::listValuePlaceholder(placeholder, i), values.at(i));
        return;
    }
    QJsonArray array;
    for (const T& value : values)
        array.append(value);
    query.bind(placeholder, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

} // namespace

BoundIdList::BoundIdList(const Dialect& dialect, const QString& name, const QList<qint64>& ids)
    : m_ids(withoutRepeats(ids)),
      m_placeholder(listPlaceholder(name)),
      m_asOneValue(dialect.bindsListAsOneValue()),
      m_set(dialect.listSet(m_placeholder, m_ids.size()))
{
}

void BoundIdList::bindTo(Query& query) const
{
    bindList(query, m_placeholder, m_asOneValue, m_ids);
}

BoundTextList::BoundTextList(const Dialect& dialect, const QString& name, const QStringList& keys)
    : m_keys(withoutRepeats(keys)),
      m_placeholder(listPlaceholder(name)),
      m_asOneValue(dialect.bindsListAsOneValue()),
      m_set(dialect.listSet(m_placeholder, m_keys.size()))
{
}

void BoundTextList::bindTo(Query& query) const
{
    bindList(query, m_placeholder, m_asOneValue, m_keys);
}

} // namespace pelmora::db
