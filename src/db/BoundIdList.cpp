#include "db/BoundIdList.h"

#include "db/Query.h"

#include <QSet>
#include <QStringList>

namespace pelmora::db {

namespace {

QString placeholderName(const QString& prefix, qsizetype index)
{
    return QStringLiteral(":%1%2").arg(prefix).arg(index);
}

QString placeholderList(const QString& prefix, qsizetype count)
{
    if (count == 0)
        return QStringLiteral("(NULL)");
    QStringList names;
    for (qsizetype i = 0; i < count; ++i)
        names << placeholderName(prefix, i);
    return QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

BoundIdList::BoundIdList(QString prefix, const QList<qint64>& ids) : m_prefix(std::move(prefix))
{
    QSet<qint64> seen;
    for (qint64 id : ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            m_ids.append(id);
        }
    }
}

QString BoundIdList::placeholders() const
{
    return placeholderList(m_prefix, m_ids.size());
}

void BoundIdList::bindTo(Query& query) const
{
    for (qsizetype i = 0; i < m_ids.size(); ++i)
        query.bind(placeholderName(m_prefix, i), m_ids.at(i));
}

BoundTextList::BoundTextList(QString prefix, const QStringList& keys) : m_prefix(std::move(prefix))
{
    QSet<QString> seen;
    for (const QString& key : keys) {
        if (!seen.contains(key)) {
            seen.insert(key);
            m_keys.append(key);
        }
    }
}

QString BoundTextList::placeholders() const
{
    return placeholderList(m_prefix, m_keys.size());
}

void BoundTextList::bindTo(Query& query) const
{
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        query.bind(placeholderName(m_prefix, i), m_keys.at(i));
}

} // namespace pelmora::db
