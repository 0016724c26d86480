/*
 * Reads the catalogue for display as a two-level tree of groups and members, a flat item list and
 * the ISO marks. The tree is put together in memory: one query gives the groups and their order, a
 * second gives the members of exactly those groups, and a map from group id to list position
 * brings them together. The item list and the marks are handed back as executed queries for the
 * caller to read.
 */
#include "registration/CatalogueBrowser.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/SqlConditions.h"

#include <QHash>

namespace pelmora::registration {

namespace {

// The search as conditions on the code and name columns of one table alias.
db::SqlConditions conditionsOn(db::Database& db, const QString& alias, const CatalogueSearch& search)
{
    // The patterns are trimmed here, so a stray space around "AB%" does not become part of the
    // LIKE pattern.
    db::SqlConditions where(db);
    where.add(alias + QStringLiteral(".code"), db::Compare::Like, search.code.trimmed())
        .add(alias + QStringLiteral(".name"), db::Compare::Like, search.name.trimmed());
    return where;
}

// Serves group rows and member rows alike, so both SELECTs of groupTree must keep these column
// names.
void readEntry(const db::Query& q, CatalogueEntry& entry)
{
    entry.id = q.int64(QStringLiteral("id"));
    entry.code = q.text(QStringLiteral("code"));
    entry.name = q.text(QStringLiteral("name"));
    entry.description = q.text(QStringLiteral("description"));
    entry.method = q.text(QStringLiteral("method"));
    entry.analyst = q.text(QStringLiteral("analyst"));
    entry.price = q.optReal(QStringLiteral("price"));
}

} // namespace

QList<CatalogueTreeGroup> CatalogueBrowser::groupTree(const CatalogueSearch& search, GroupSearchBy by)
{
    const db::SqlConditions where =
        conditionsOn(m_db, by == GroupSearchBy::Group ? QStringLiteral("g") : QStringLiteral("i"), search);
    QString filter = where.andText();
    // In a member search the conditions name alias i, which the outer query does not have, so they
    // move into a subquery. Its WHERE 1 = 1 gives the appended AND conditions something to follow.
    if (by == GroupSearchBy::MemberItem)
        filter = QStringLiteral(
                     " AND g.id IN (SELECT p.group_item_id FROM grouping p JOIN item_maintance i ON i.id = p.item_id"
                     " WHERE 1 = 1")
                 + filter + QLatin1Char(')');
    // has_inactive looks at all members of the group, whatever the search. The group's analyst
    // need not be active, unlike a member's analyst below.
    db::Query groups(
        m_db,
        QStringLiteral(
            "SELECT g.id, g.code, g.name, g.description, me.code || '-->' || me.name AS method, st.name AS analyst, g.price,"
            " CASE WHEN EXISTS (SELECT 1 FROM grouping p JOIN item_maintance i ON i.id = p.item_id"
            "   WHERE p.group_item_id = g.id AND i.active = 'N') THEN 1 ELSE 0 END AS has_inactive"
            " FROM group_item_maintance g JOIN method me ON me.id = g.method_id JOIN staff st ON st.id = g.staff_id"
            " WHERE g.active = 'A'")
            + filter + QStringLiteral(" ORDER BY g.name"));
    where.bindTo(groups);
    groups.exec();

    QList<CatalogueTreeGroup> tree;
    QHash<qint64, qsizetype> position;
    while (groups.next()) {
        CatalogueTreeGroup group;
        readEntry(groups, group);
        group.hasInactiveMember = groups.int64(QStringLiteral("has_inactive")) == 1;
        // Taken before the append, so the first group gets position 0. The tree must not be
        // reordered until the members are filed.
        position.insert(group.id, tree.size());
        tree.append(group);
    }
    if (tree.isEmpty())
        return tree;

    const db::BoundIdList groupIds(m_db.dialect(), QStringLiteral("group"), position.keys());
    // The search is not applied again: a group found through one matching member still shows its
    // other active members.
    db::Query members(
        m_db, QStringLiteral(
                  "SELECT p.group_item_id, i.id, i.code, i.name, i.description, me.code || '-->' || me.name AS method,"
                  " st.name AS analyst, i.price"
                  " FROM grouping p JOIN item_maintance i ON i.id = p.item_id JOIN method me ON me.id = i.method_id"
                  " JOIN staff st ON st.id = i.staff_id"
                  " WHERE i.active = 'A' AND st.active = 'A' AND p.group_item_id IN ")
                  + groupIds.placeholders() + QStringLiteral(" ORDER BY i.name, i.id"));
    groupIds.bindTo(members);
    members.exec();
    while (members.next()) {
        CatalogueEntry member;
        readEntry(members, member);
        // The IN list holds only ids from position, so the lookup cannot fall back to 0 and file a
        // member under the first group. Rows arrive by name, so appending keeps each group's
        // members sorted.
        tree[position.value(members.int64(QStringLiteral("group_item_id")))].members.append(member);
    }
    return tree;
}

db::Query CatalogueBrowser::itemList(const CatalogueSearch& search, std::optional<qint64> matrixMrlId)
{
    const db::SqlConditions where = conditionsOn(m_db, QStringLiteral("i"), search);
    // The matrix condition belongs in the ON clause: in WHERE it would drop the items that the
    // matrix does not list.
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT i.id, i.code, i.name, i.description, me.code || '-->' || me.name AS method, st.name AS analysts, i.price,"
            " v.matrix_mrl_id, v.mrl, v.hq_loq, v.unit, v.detected, v.apply_detection, v.apply_mrl, v.half_mrl"
            " FROM item_maintance i JOIN method me ON me.id = i.method_id JOIN staff st ON st.id = i.staff_id"
            " LEFT JOIN matrix_mrl_item_individual_values v ON v.item_id = i.id AND v.matrix_mrl_id = :matrix"
            " WHERE i.active = 'A' AND st.active = 'A'")
            + where.andText() + QStringLiteral(" ORDER BY i.name, i.id"));
    where.bindTo(q);
    q.bind(QStringLiteral(":matrix"), matrixMrlId).exec();
    return q;
}

db::Query CatalogueBrowser::activeIsoMarks()
{
    // ORDER BY 3 sorts by the combined text, such as "X(Y)" for short name X and mark Y.
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT id, specify_mark, short_name || '(' || specify_mark || ')' AS short_name, specify_mark AS specify"
            " FROM iso_master WHERE status = 'Active' ORDER BY 3"));
    q.exec();
    return q;
}

} // namespace pelmora::registration
