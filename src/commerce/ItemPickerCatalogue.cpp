/*
 * Reads active items and groups from the catalogue for the item picker. Single items are returned
 * as an executed query, while groups are built into a small tree in memory. pickerGroups() needs
 * two queries for this: the first finds the groups, the second fetches the members of all of them
 * at once, and a hash from group id to list position joins the two.
 */
#include "commerce/ItemPickerCatalogue.h"

#include "common/ValueText.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/SqlConditions.h"

namespace pelmora::commerce {

namespace {

// A missing price gives an empty text, so the tree does not show it as zero.
QString priceText(const db::Query& row)
{
    return row.isNull(QStringLiteral("price")) ? QString() : common::FormatTrimZeros(row.text(QStringLiteral("price")));
}

// Both group and member rows pass through here, so each query has to supply every column read
// below under the same name. The caller's arrow stands before the method: groups get "-->" without
// spaces, members " --> ".
PickerNode nodeOf(const db::Query& row, const QString& methodArrow)
{
    PickerNode node;
    node.entry.id = row.int64("id");
    node.entry.name = row.text("name");
    node.entry.method = row.text("method");
    // A missing price counts as 0 in the entry, although the node's text leaves it blank.
    node.entry.price = row.optReal("price").value_or(0);
    node.entry.groupRows = row.int64("group_rows");
    const QString description = row.isNull("description") ? QStringLiteral("...") : row.text("description");
    const QString arrow = QStringLiteral(" --> ");
    node.text = row.text("code") + arrow + node.entry.name + arrow + description + methodArrow + node.entry.method
                + arrow + row.text("analysts") + arrow + priceText(row);
    return node;
}

} // namespace

db::Query pickerItems(db::Database& db, const ItemPickerSearch& search)
{
    // The conditions supply both the SQL text and its values, so bindTo() must run on the finished
    // query and before exec(). The joins are inner ones: an item whose method or staff row is
    // missing does not appear.
    db::SqlConditions where(db);
    where.add(QStringLiteral("gm.code"), db::Compare::Like, search.code.trimmed())
        .add(QStringLiteral("gm.name"), db::Compare::Like, search.name.trimmed());
    db::Query q(
        db, QStringLiteral(
                "SELECT gm.id, gm.code, gm.name, gm.description, me.name AS method, st.name AS analysts, gm.price"
                " FROM item_maintance gm JOIN method me ON gm.method_id = me.id JOIN staff st ON gm.staff_id = st.id"
                " WHERE gm.active = 'A'")
                + where.andText() + QStringLiteral(" ORDER BY lower(gm.name), gm.id"));
    where.bindTo(q);
    q.exec();
    return q;
}

QList<PickerGroup> pickerGroups(db::Database& db, GroupSearchKind kind, const ItemPickerSearch& search)
{
    db::SqlConditions where(db);
    QString condition;
    if (kind == GroupSearchKind::Group) {
        where.add(QStringLiteral("gm.code"), db::Compare::Like, search.code.trimmed())
            .add(QStringLiteral("gm.name"), db::Compare::Like, search.name.trimmed());
        condition = where.andText();
    } else {
        where.add(QStringLiteral("im.code"), db::Compare::Like, search.code.trimmed())
            .add(QStringLiteral("im.name"), db::Compare::Like, search.name.trimmed());
        // The search goes into the subquery on member items, which does not ask whether they are
        // active. "1=1" gives the condition text, which continues a WHERE clause, something to
        // follow.
        condition =
            QStringLiteral(
                " AND gm.id IN (SELECT gr.group_item_id FROM grouping gr JOIN item_maintance im ON im.id = gr.item_id"
                " WHERE 1=1%1)")
                .arg(where.andText());
    }
    // group_rows counts every grouping row, inactive items included, whereas the members read
    // later are active ones. A group of three with one inactive item gets group_rows 3 and two
    // members.
    db::Query groups(
        db,
        QStringLiteral(
            "SELECT gm.id, gm.code, gm.name, gm.description, me.name AS method, st.name AS analysts, gm.price,"
            " (SELECT count(*) FROM grouping g WHERE g.group_item_id = gm.id) AS group_rows"
            " FROM group_item_maintance gm JOIN method me ON gm.method_id = me.id JOIN staff st ON gm.staff_id = st.id"
            " WHERE gm.active = 'A'")
            + condition + QStringLiteral(" ORDER BY lower(gm.name), gm.id"));
    where.bindTo(groups);
    groups.exec();
    QList<PickerGroup> found;
    QHash<qint64, qsizetype> index;
    while (groups.next()) {
        // The size before the append is the position that the new group is about to take: 0 for
        // the first, 1 for the second.
        index.insert(groups.int64("id"), found.size());
        found.append({nodeOf(groups, QStringLiteral("-->")), {}});
    }

    const db::BoundIdList ids(db.dialect(), QStringLiteral("g"), index.keys());
    // The constant 0 for group_rows is there because nodeOf() reads that column for members too.
    db::Query members(
        db, QStringLiteral(
                "SELECT gr.group_item_id, im.id, im.code, im.name, im.description, me.name AS method,"
                " st.name AS analysts, im.price, 0 AS group_rows"
                " FROM grouping gr JOIN item_maintance im ON gr.item_id = im.id JOIN method me ON im.method_id = me.id"
                " JOIN staff st ON im.staff_id = st.id"
                " WHERE im.active = 'A' AND gr.group_item_id IN %1 ORDER BY lower(im.name), im.id")
                .arg(ids.placeholders()));
    ids.bindTo(members);
    members.exec();
    // The rows of different groups come mixed, in name order; appending them as they arrive keeps
    // each group's members sorted. The id list limits the rows to groups in the hash, so the
    // lookup finds its group.
    while (members.next())
        found[index.value(members.int64("group_item_id"))].members.append(nodeOf(members, QStringLiteral(" --> ")));
    return found;
}

} // namespace pelmora::commerce
