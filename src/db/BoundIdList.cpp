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

// "(statement)" for a list of values, "(NULL)" for none.
QString inSet(bool empty, const QString& statement)
{
    return empty ? QStringLiteral("(NULL)") : QLatin1Char('(') + statement + QLatin1Char(')');
}

template <typename T>
QString jsonArray(const QList<T>& values)
{
    QJsonArray array;
    for (const T& value : values)
        array.append(value);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

BoundIdList::BoundIdList(const Dialect& dialect, const QString& name, const QList<qint64>& ids)
    : m_ids(withoutRepeats(ids)),
      m_placeholder(listPlaceholder(name)),
      m_set(inSet(m_ids.isEmpty(), dialect.idsOfJsonArray(m_placeholder)))
{
}

void BoundIdList::bindTo(Query& query) const
{
    if (!m_ids.isEmpty())
        query.bind(m_placeholder, jsonArray(m_ids));
}

BoundTextList::BoundTextList(const Dialect& dialect, const QString& name, const QStringList& keys)
    : m_keys(withoutRepeats(keys)),
      m_placeholder(listPlaceholder(name)),
      m_set(inSet(m_keys.isEmpty(), dialect.textsOfJsonArray(m_placeholder)))
{
}

void BoundTextList::bindTo(Query& query) const
{
    if (!m_keys.isEmpty())
        query.bind(m_placeholder, jsonArray(m_keys));
}

} // namespace pelmora::db
