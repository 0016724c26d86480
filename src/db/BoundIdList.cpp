#include "db/BoundIdList.h"

#include "db/Query.h"

#include <QSet>
#include <QStringList>

namespace pelmora::db {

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
    if (m_ids.isEmpty())
        return QStringLiteral("(NULL)");
    QStringList names;
    for (qsizetype i = 0; i < m_ids.size(); ++i)
        names << QStringLiteral(":%1%2").arg(m_prefix).arg(i);
    return QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void BoundIdList::bindTo(Query& query) const
{
    for (qsizetype i = 0; i < m_ids.size(); ++i)
        query.bind(QStringLiteral(":%1%2").arg(m_prefix).arg(i), m_ids.at(i));
}

} // namespace pelmora::db
