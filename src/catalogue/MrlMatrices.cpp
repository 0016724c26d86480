/*
 * Looks up active MRL matrices by plain queries on the database passed in, which has to outlive
 * the object because only a reference is kept.
 */
#include "catalogue/MrlMatrices.h"

#include "db/Query.h"

namespace pelmora::catalogue {

MrlMatrices::MrlMatrices(db::Database& db) : m_db(db)
{
}

QStringList MrlMatrices::activeNames()
{
    db::Query q(m_db, QStringLiteral("SELECT DISTINCT name FROM matrix_mrl WHERE status = 'A' ORDER BY name"));
    q.exec();
    QStringList names;
    while (q.next())
        names << q.text(0);
    return names;
}

std::optional<qint64> MrlMatrices::find(const QString& country, const QString& name)
{
    db::Query q(m_db, QStringLiteral("SELECT m.id FROM matrix_mrl m INNER JOIN currency c ON m.currency_id = c.id"
                                     " WHERE c.country = :country AND lower(m.name) = lower(:name) AND m.status = 'A' ORDER BY m.id"));
    q.bind(QStringLiteral(":country"), country).bind(QStringLiteral(":name"), name).exec();
    // Should several matrices match, the first row wins, which is the one with the lowest id.
    if (!q.next())
        return std::nullopt;
    return q.int64(0);
}

} // namespace pelmora::catalogue
