/*
 * Turns a list of values into the SQL of an IN set and the bindings that go with it. The
 * constructor drops repeats and asks the dialect for a set of the size that is left; bindTo then
 * binds the same list under the same placeholder, so text and values agree.
 */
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

} // namespace

// The set is built from m_placeholder and m_values, so the header must declare both before m_set.
template <typename T>
BoundList<T>::BoundList(const Dialect& dialect, const QString& name, const QList<T>& values)
    : m_values(withoutRepeats(values)), m_placeholder(listPlaceholder(name)),
      m_asOneValue(dialect.bindsListAsOneValue()), m_set(dialect.listSet(m_placeholder, m_values.size()))
{
}

// Binds the values as the dialect takes them (see Dialect::listSet).
template <typename T>
void BoundList<T>::bindTo(Query& query) const
{
    if (m_values.isEmpty())
        return;
    if (!m_asOneValue) {
        for (qsizetype i = 0; i < m_values.size(); ++i)
            query.bind(Dialect::listValuePlaceholder(m_placeholder, i), m_values.at(i));
        return;
    }
    // The ids 7, 9 and 7 are bound as the one text [7,9].
    QJsonArray array;
    for (const T& value : m_values)
        array.append(value);
    query.bind(m_placeholder, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

// The bodies are visible only here: another element type needs its line here and in the header.
template class BoundList<qint64>;
template class BoundList<QString>;

} // namespace pelmora::db
