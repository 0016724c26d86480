/*
 * Reads methods and default units for the change-request screens, each call running its own query
 * and keeping nothing. The single-value lookups return nullopt when no row matches.
 */
#include "changes/ChangeLookups.h"

#include "db/Database.h"
#include "db/Query.h"

namespace pelmora::changes {

QList<tasks::LookupEntry> ChangeLookups::methodsByName()
{
    // Sorting ignores case through lower(), and the id settles equal texts so that the order is
    // stable. A method "Ash" with code "M1" is listed as "Ash-->M1".
    db::Query q(m_db,
                QStringLiteral(
                    "SELECT id, name || '-->' || code AS entry FROM method ORDER BY lower(name || '-->' || code), id"));
    q.exec();
    QList<tasks::LookupEntry> methods;
    while (q.next())
        methods.append({q.int64(0), q.text(1)});
    return methods;
}

std::optional<QString> ChangeLookups::methodByName(qint64 id)
{
    db::Query q(m_db, QStringLiteral("SELECT name || '-->' || code FROM method WHERE id = :id"));
    const std::optional<QVariant> entry = q.bind(QStringLiteral(":id"), id).scalar();
    return entry ? std::optional<QString>(entry->toString()) : std::nullopt;
}

std::optional<QString> ChangeLookups::defaultUnit(const ChangeLineRef& line)
{
    // isGroup chooses the table, since the same id can exist in both. The inner join drops a line
    // without an item row, giving nullopt, while coalesce turns a NULL unit into an empty text.
    db::Query q(
        m_db,
        line.isGroup
            ? QStringLiteral(
                "SELECT coalesce(im.mdlunit, '') FROM sample_regis_group sg JOIN item_maintance im ON im.id = sg.item_maintance_id"
                " WHERE sg.id = :line")
            : QStringLiteral(
                "SELECT coalesce(im.mdlunit, '') FROM sample_regis_detail sd JOIN item_maintance im ON im.id = sd.item_maintance_id"
                " WHERE sd.id = :line"));
    const std::optional<QVariant> unit = q.bind(QStringLiteral(":line"), line.id).scalar();
    return unit ? std::optional<QString>(unit->toString()) : std::nullopt;
}

} // namespace pelmora::changes
