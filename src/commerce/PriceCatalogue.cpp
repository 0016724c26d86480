/*
 * Reads the price catalogue as trees of nodes to tick, and as the rows that ticked nodes turn
 * into. Each tree is built in two passes: categories() fixes the list of categories, then one
 * ordered statement brings the nodes, which are placed under their category through a hash from
 * category id to list index. The search conditions are built by one helper for both passes, so
 * they filter on the same columns. The row readers take ids and leave fields that depend on the
 * tree, such as a group's category, for PriceTemplateGrid::add to fill in.
 */
#include "commerce/PriceCatalogue.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlConditions.h"

#include <QHash>

namespace pelmora::commerce {

namespace {

// Has to stay equal to the 'N/A' that itemRows() selects and to the constant in
// PriceTemplateRows.cpp, by which the grid recognises rows without a category.
const QString kNoCategory = QStringLiteral("N/A");

// The alias must be the one that the receiving statement gives the searched table: "i" for items,
// "g" for groups. Callers append the result's andText() to a statement that already has its WHERE.
db::SqlConditions searchOn(const db::Database& db, const QString& alias, const PriceCatalogueSearch& search)
{
    db::SqlConditions where(db);
    where.add(alias + QStringLiteral(".code"), db::Compare::Like, search.code.trimmed());
    where.add(alias + QStringLiteral(".name"), db::Compare::Like, search.name.trimmed());
    return where;
}

// The price as the catalogue holds it, without formatting ("1234.5", "100"); empty for none.
QString plainPrice(const QVariant& price)
{
    // Fifteen significant digits hide the noise of binary fractions: a stored 0.1 + 0.2 reads
    // "0.3", not "0.30000000000000004".
    return price.isNull() ? QString() : QString::number(price.toDouble(), 'g', 15);
}

// A group or item reads "C1 > Blood > ... > M1-->Manual > 12.5"; a member has two blanks before
// the arrow that precedes its method. A missing price leaves the text ending in " > ".
QString nodeText(const QString& code, const QString& name, const QString& description, const QString& methodCode,
                 const QString& methodName, const QVariant& price, bool member)
{
    return code + QStringLiteral(" > ") + name + QStringLiteral(" > ") + description
           + (member ? QStringLiteral("  > ") : QStringLiteral(" > ")) + methodCode + QStringLiteral("-->") + methodName
           + QStringLiteral(" > ") + plainPrice(price);
}

QString listedDescription(const QVariant& description)
{
    // A null description converts to an empty text, so null and empty both show as "...". Members
    // in the group tree do not pass through here and keep an empty description.
    const QString text = description.toString();
    return text.isEmpty() ? QStringLiteral("...") : text;
}

// The categories of a tree: the item types that the inner statement names, by name, then "N/A"
// when the probe finds a row.
QList<PriceTreeCategory> categories(db::Database& db, const QString& namedTypes, const db::SqlConditions& typesWhere,
                                    const QString& probe, const db::SqlConditions& probeWhere)
{
    QList<PriceTreeCategory> found;
    // A null category id matches no item type in the IN list, so entries without a category can't
    // appear through this statement; the probe below looks for them.
    db::Query types(db, QStringLiteral("SELECT id, name FROM item_type WHERE id IN (") + namedTypes
                            + typesWhere.andText() + QStringLiteral(") ORDER BY name, id"));
    typesWhere.bindTo(types);
    types.exec();
    while (types.next())
        found.append({types.int64(0), types.text(1), {}});
    // One matching row is enough to know that "N/A" is needed, hence the limit. The probe has its
    // own conditions because it is a separate statement with its own bound values.
    db::Query none(db, probe + probeWhere.andText() + QStringLiteral(" LIMIT 1"));
    probeWhere.bindTo(none);
    // Id 0 is what the tree statements give entries without a category through COALESCE(..., 0),
    // so the two must change together. Appending it here, after the ordered types, keeps "N/A"
    // last.
    if (none.scalar())
        found.append({0, kNoCategory, {}});
    return found;
}

// The statement has to name its columns name, description, method and price. The kind and the ids
// are left to the caller, and PriceRow::key() is of no use before they are set.
PriceRow rowFrom(const db::Query& q)
{
    PriceRow row;
    row.name = q.text(QStringLiteral("name"));
    row.description = q.text(QStringLiteral("description"));
    row.method = q.text(QStringLiteral("method"));
    row.price = q.optReal(QStringLiteral("price"));
    return row;
}

} // namespace

PriceCatalogue::PriceCatalogue(db::Database& db) : m_db(db) {}

QList<PriceTreeCategory> PriceCatalogue::groupTree(GroupTreeMode mode, const PriceCatalogueSearch& search)
{
    const bool byItem = mode == GroupTreeMode::ItemInGroup;
    const QString filtered = byItem ? QStringLiteral("i") : QStringLiteral("g");
    // The category statements join less than the node statement below: they do not look at the
    // members' active state. A category can therefore be listed with no nodes under it.
    QList<PriceTreeCategory> tree =
        byItem ? categories(
            m_db,
            QStringLiteral(
                "SELECT g.group_category_id FROM group_item_maintance g JOIN grouping gp ON gp.group_item_id = g.id"
                " JOIN item_maintance i ON i.id = gp.item_id"
                " WHERE COALESCE(g.price_visible, 'N') = 'Y' AND g.active = 'A'"),
            searchOn(m_db, filtered, search),
            QStringLiteral(
                "SELECT g.id FROM group_item_maintance g JOIN grouping gp ON gp.group_item_id = g.id"
                " JOIN item_maintance i ON i.id = gp.item_id"
                " WHERE g.group_category_id IS NULL AND COALESCE(g.price_visible, 'N') = 'Y' AND g.active = 'A'"),
            searchOn(m_db, filtered, search))
               : categories(
                   m_db, QStringLiteral("SELECT g.group_category_id FROM group_item_maintance g WHERE g.active = 'A'"),
                   searchOn(m_db, filtered, search),
                   QStringLiteral("SELECT g.id FROM grouping gp JOIN group_item_maintance g ON g.id = gp.group_item_id"
                                  " WHERE g.active = 'A' AND g.group_category_id IS NULL"),
                   searchOn(m_db, filtered, search));
    // Without a category there is nowhere to hang a node, so the larger statement is not run.
    if (tree.isEmpty())
        return tree;
    // Holds indexes into the tree. The list of categories must not be reordered or shortened from
    // here on.
    QHash<qint64, int> categoryAt;
    for (int i = 0; i < tree.size(); ++i)
        categoryAt.insert(tree.at(i).id, i);

    // Every listed group with its members in one statement. Searching groups, members join only
    // to price-visible groups; searching members, a group is listed through its matching members
    // and shows them only when it is price-visible.
    const db::SqlConditions where = searchOn(m_db, filtered, search);
    // With the LEFT JOIN, the conditions on members stand inside the join and not in the WHERE, so
    // a group without active members, or one that is not price-visible, still yields one row with
    // a null item_id. The plain JOIN for a member search drops groups that have no matching
    // member. All three parts go into one arg() call, which does not expand place markers inside
    // the inserted texts.
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT g.id, COALESCE(g.group_category_id, 0) AS category_id, g.code, g.name, g.description,"
            " gm.code AS method_code, gm.name AS method_name, g.price, COALESCE(g.price_visible, 'N') AS price_visible,"
            " i.id AS item_id, i.code AS item_code, i.name AS item_name, i.description AS item_description,"
            " im.code AS item_method_code, im.name AS item_method_name, i.price AS item_price"
            " FROM group_item_maintance g JOIN method gm ON gm.id = g.method_id"
            " %1 (grouping gp JOIN item_maintance i ON i.id = gp.item_id AND i.active = 'A'"
            " JOIN method im ON im.id = i.method_id) ON gp.group_item_id = g.id%2"
            " WHERE g.active = 'A'%3"
            " ORDER BY g.name, g.id, i.name, i.id")
            .arg(byItem ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"),
                 byItem ? QString() : QStringLiteral(" AND COALESCE(g.price_visible, 'N') = 'Y'"), where.andText()));
    where.bindTo(q);
    q.exec();
    PriceTreeNode* group = nullptr;
    qint64 groupId = -1;
    while (q.next()) {
        // Leaves out groups whose category the first pass did not name. In ItemInGroup mode that
        // pass asks for price-visible groups and this statement does not, so a group that is not
        // price-visible appears only where another group has brought its category in.
        const auto category = categoryAt.constFind(q.int64(QStringLiteral("category_id")));
        if (category == categoryAt.cend())
            continue;
        // A new id opens a new node. This relies on the ordering by g.name, g.id, which keeps the
        // rows of one group together; without it a group would be split into several nodes.
        if (q.int64(0) != groupId) {
            groupId = q.int64(0);
            PriceTreeNode node{groupId,
                               q.text(QStringLiteral("name")),
                               nodeText(q.text(QStringLiteral("code")), q.text(QStringLiteral("name")),
                                        listedDescription(q.value(QStringLiteral("description"))),
                                        q.text(QStringLiteral("method_code")), q.text(QStringLiteral("method_name")),
                                        q.value(QStringLiteral("price")), false),
                               {}};
            // The pointer to the last node stays valid while the group's rows are read, because
            // the next append to a node list comes with the next group, which sets the pointer
            // anew.
            QList<PriceTreeNode>& nodes = tree[*category].nodes;
            nodes.append(node);
            group = &nodes.last();
        }
        // The group's node exists by now, so a row without a member, or of a group that is not
        // price-visible, still leaves the group listed without it.
        if (q.isNull(QStringLiteral("item_id")) || q.text(QStringLiteral("price_visible")) != QLatin1String("Y"))
            continue;
        group->members.append(
            {q.int64(QStringLiteral("item_id")),
             q.text(QStringLiteral("item_name")),
             nodeText(q.text(QStringLiteral("item_code")), q.text(QStringLiteral("item_name")),
                      q.text(QStringLiteral("item_description")), q.text(QStringLiteral("item_method_code")),
                      q.text(QStringLiteral("item_method_name")), q.value(QStringLiteral("item_price")), true),
             {}});
    }
    return tree;
}

QList<PriceTreeCategory> PriceCatalogue::itemTree(const PriceCatalogueSearch& search)
{
    // Same two passes as groupTree(), with the item type as the category and no members.
    QList<PriceTreeCategory> tree =
        categories(m_db, QStringLiteral("SELECT i.item_type_id FROM item_maintance i WHERE i.active = 'A'"),
                   searchOn(m_db, QStringLiteral("i"), search),
                   QStringLiteral("SELECT i.id FROM item_maintance i WHERE i.active = 'A' AND i.item_type_id IS NULL"),
                   searchOn(m_db, QStringLiteral("i"), search));
    if (tree.isEmpty())
        return tree;
    QHash<qint64, int> categoryAt;
    for (int i = 0; i < tree.size(); ++i)
        categoryAt.insert(tree.at(i).id, i);

    const db::SqlConditions where = searchOn(m_db, QStringLiteral("i"), search);
    // The inner join to method leaves out an item that has no method, though its type may have
    // been listed by the first pass.
    db::Query q(m_db,
                QStringLiteral("SELECT i.id, COALESCE(i.item_type_id, 0) AS category_id, i.code, i.name, i.description,"
                               " m.code AS method_code, m.name AS method_name, i.price"
                               " FROM item_maintance i JOIN method m ON m.id = i.method_id"
                               " WHERE i.active = 'A'")
                    + where.andText() + QStringLiteral(" ORDER BY i.name, i.id"));
    where.bindTo(q);
    q.exec();
    while (q.next()) {
        // The two passes are separate statements, so a category that the first did not return is
        // skipped here and not added late, out of order.
        const auto category = categoryAt.constFind(q.int64(QStringLiteral("category_id")));
        if (category == categoryAt.cend())
            continue;
        tree[*category].nodes.append(
            {q.int64(0),
             q.text(QStringLiteral("name")),
             nodeText(q.text(QStringLiteral("code")), q.text(QStringLiteral("name")),
                      listedDescription(q.value(QStringLiteral("description"))), q.text(QStringLiteral("method_code")),
                      q.text(QStringLiteral("method_name")), q.value(QStringLiteral("price")), false),
             {}});
    }
    return tree;
}

// Reads the items whatever their active state, so one deactivated after the tree was filled still
// gives a row. An id that no longer exists gives none, and the result can be shorter than the
// list. PriceTemplateGrid::add checks that the list is not empty before calling.
QList<PriceRow> PriceCatalogue::itemRows(const QList<qint64>& itemIds)
{
    const db::BoundIdList ids(m_db.dialect(), QStringLiteral("item"), itemIds);
    // Ordered by id only to make the result repeatable; the grid sorts by its own columns after
    // adding.
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT i.id, i.name, COALESCE(i.description, '') AS description, m.code || '-->' || m.name AS method, i.price,"
            " COALESCE(it.name, 'N/A') AS category"
            " FROM item_maintance i JOIN method m ON m.id = i.method_id LEFT JOIN item_type it ON it.id = i.item_type_id"
            " WHERE i.id IN ")
            + ids.placeholders() + QStringLiteral(" ORDER BY i.id"));
    ids.bindTo(q);
    q.exec();
    QList<PriceRow> rows;
    while (q.next()) {
        PriceRow row = rowFrom(q);
        row.kind = PriceRowKind::Item;
        row.itemId = q.int64(0);
        row.category = q.text(QStringLiteral("category"));
        rows.append(row);
    }
    return rows;
}

// Empty when the group no longer exists, which the grid takes as a reason to skip it with its
// members. The category stays unset, since the grid copies it from the ticked tree node.
std::optional<PriceRowSource::GroupRow> PriceCatalogue::groupRow(qint64 groupId)
{
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT g.name, COALESCE(g.description, '') AS description, m.code || '-->' || m.name AS method, g.price,"
            " COALESCE(g.price_visible, 'N') AS price_visible"
            " FROM group_item_maintance g JOIN method m ON m.id = g.method_id WHERE g.id = :id"));
    q.bind(QStringLiteral(":id"), groupId).exec();
    if (!q.next())
        return std::nullopt;
    PriceRow row = rowFrom(q);
    row.kind = PriceRowKind::Group;
    row.groupId = groupId;
    row.groupName = row.name;
    // Anything but "Y", null included, counts as not visible; the grid then adds the group without
    // members.
    return GroupRow{row, q.text(QStringLiteral("price_visible")) == QLatin1String("Y")};
}

// The join to grouping ties the items to the group: an id that has left the group since the tree
// was filled gives no row, even if the item itself still exists. The group's name and category are
// not set here.
QList<PriceRow> PriceCatalogue::memberRows(qint64 groupId, const QList<qint64>& itemIds)
{
    const db::BoundIdList ids(m_db.dialect(), QStringLiteral("item"), itemIds);
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT i.id, i.name, COALESCE(i.description, '') AS description, m.code || '-->' || m.name AS method, i.price"
            " FROM item_maintance i JOIN method m ON m.id = i.method_id JOIN grouping gp ON gp.item_id = i.id"
            " WHERE gp.group_item_id = :group AND i.id IN ")
            + ids.placeholders() + QStringLiteral(" ORDER BY i.id"));
    q.bind(QStringLiteral(":group"), groupId);
    ids.bindTo(q);
    q.exec();
    QList<PriceRow> rows;
    while (q.next()) {
        PriceRow row = rowFrom(q);
        // Kind, group and item together make up the member's key, so the same item in two groups
        // gives two distinct rows.
        row.kind = PriceRowKind::Member;
        row.groupId = groupId;
        row.itemId = q.int64(0);
        rows.append(row);
    }
    return rows;
}

} // namespace pelmora::commerce
