/*
 * Builds the content of the matrix trees, both what a matrix holds and what can still be added to
 * it. Queries that return one row for each group and member are folded into groups by addMember,
 * which relies on the rows of a group coming one after another. The stored side serves two sets of
 * tables through one pair of statements, while the candidate side reads the item and group masters
 * and leaves out what the caller says is held. Nothing is written here.
 */
#include "catalogue/Membership.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlConditions.h"

namespace pelmora::catalogue {

namespace {

// A pattern box of the item search: used as typed, unless it holds blanks only.
QString pattern(const QString& typed)
{
    // Trimming serves the test only: " ab" goes on with its leading blank, while three blanks
    // become an empty pattern.
    return typed.trimmed().isEmpty() ? QString() : typed;
}

MatrixContent candidateItems(db::Database& db, const QString& methodCode, const QString& name,
                             const MatrixAssignment& held)
{
    db::SqlConditions where(db);
    where.add(QStringLiteral("m.code"), db::Compare::Like, pattern(methodCode))
        .add(QStringLiteral("i.name"), db::Compare::Like, pattern(name));
    // The held ids travel as bound values under names built from "held", apart from those of the
    // search conditions, since both are bound to one query.
    const db::BoundIdList heldItems(db.dialect(), QStringLiteral("held"),
                                    QList<qint64>(held.items.cbegin(), held.items.cend()));
    QString sql =
        QStringLiteral(
            "SELECT i.id, i.name || ' ' || i.code FROM item_maintance i INNER JOIN method m ON i.method_id = m.id"
            " WHERE i.active = 'A'")
        + where.andText();
    // With nothing held the clause is left out, because an empty NOT IN list is not valid in
    // standard SQL.
    if (!heldItems.isEmpty())
        sql += QStringLiteral(" AND i.id NOT IN ") + heldItems.placeholders();
    db::Query q(db, sql + QStringLiteral(" ORDER BY i.name, i.code"));
    where.bindTo(q);
    // Both sets of values must be bound before exec, as the text holds the placeholders of both.
    heldItems.bindTo(q);
    q.exec();
    MatrixContent content;
    while (q.next())
        content.items.append({q.int64(0), q.text(1)});
    return content;
}

// Appends a group's member to the content, starting the group's entry when the group changes.
void addMember(MatrixContent& content, qint64 groupId, const QString& group, qint64 itemId, const QString& item)
{
    // Only the last group is compared. Rows for groups 1, 1, 2 give two entries, but 1, 2, 1 would
    // give three, with group 1 shown twice. This is why both group queries sort by g.id after name
    // and code: two groups with the same name and code would otherwise mix their rows.
    if (content.groups.isEmpty() || content.groups.constLast().group.itemId != groupId)
        content.groups.append(MatrixGroup{{groupId, group}, {}});
    content.groups.last().members.append({itemId, item});
}

} // namespace

MatrixContent storedMembership(db::Database& db, MatrixKind kind, qint64 matrixId)
{
    // The kind picks table and column names from fixed literals, which are put into the text
    // because SQL cannot bind names; the matrix id stays a bound value.
    const bool mrl = kind == MatrixKind::Mrl;
    const QString singles =
        mrl ? QStringLiteral("matrix_mrl_item_individual") : QStringLiteral("matrix_item_individual");
    const QString members = mrl ? QStringLiteral("matrix_mrl_item_group") : QStringLiteral("matrix_item_group");
    const QString matrixColumn = mrl ? QStringLiteral("matrix_mrl_id") : QStringLiteral("matrix_id");
    MatrixContent content;
    db::Query items(
        db, QStringLiteral(
                "SELECT i.id, i.name || ' ' || i.code FROM %1 mi INNER JOIN item_maintance i ON mi.item_id = i.id"
                " WHERE mi.%2 = :matrix AND i.active = 'A' ORDER BY i.name, i.code")
                .arg(singles, matrixColumn));
    items.bind(QStringLiteral(":matrix"), matrixId).exec();
    while (items.next())
        content.items.append({items.int64(0), items.text(1)});
    // The inner joins return a row only where group and member are both active, so a group whose
    // members are all inactive gives no row and no empty entry.
    db::Query groups(db, QStringLiteral("SELECT g.id, g.name || ' ' || g.code, i.id, i.name || ' ' || i.code FROM %1 mg"
                                        " INNER JOIN group_item_maintance g ON mg.group_item_id = g.id"
                                        " INNER JOIN item_maintance i ON mg.item_id = i.id"
                                        " WHERE mg.%2 = :matrix AND g.active = 'A' AND i.active = 'A'"
                                        " ORDER BY g.name, g.code, g.id, i.name, i.id")
                             .arg(members, matrixColumn));
    groups.bind(QStringLiteral(":matrix"), matrixId).exec();
    while (groups.next())
        addMember(content, groups.int64(0), groups.text(1), groups.int64(2), groups.text(3));
    return content;
}

MatrixContent membershipCandidates(db::Database& db, CandidateKind kind, const QString& methodCode, const QString& name,
                                   const MatrixAssignment& held)
{
    if (kind == CandidateKind::Item)
        return candidateItems(db, methodCode, name, held);

    // The groups' patterns apply to the group ("Group") or to its members ("Item In Group").
    db::SqlConditions where(db);
    // For ItemInGroup the conditions fall on the member rows, so a group comes with just its
    // matching members, while for Group a matching group brings its active members whatever their
    // names.
    if (kind == CandidateKind::Group)
        where.add(QStringLiteral("gm.code"), db::Compare::Like, pattern(methodCode))
            .add(QStringLiteral("g.name"), db::Compare::Like, pattern(name));
    else
        where.add(QStringLiteral("im_m.code"), db::Compare::Like, pattern(methodCode))
            .add(QStringLiteral("im.name"), db::Compare::Like, pattern(name));
    // Members come from grouping, the group's own list, not from what some matrix holds of it.
    // Group and member both need a method, or the inner joins drop the row.
    db::Query q(
        db, QStringLiteral(
                "SELECT g.id, g.name || ' ' || g.code, im.id, im.name || ' ' || im.code"
                " FROM group_item_maintance g INNER JOIN method gm ON g.method_id = gm.id"
                " INNER JOIN grouping gr ON gr.group_item_id = g.id"
                " INNER JOIN item_maintance im ON gr.item_id = im.id INNER JOIN method im_m ON im.method_id = im_m.id"
                " WHERE g.active = 'A' AND im.active = 'A'")
                + where.andText() + QStringLiteral(" ORDER BY g.name, g.code, g.id, im.name, im.id"));
    where.bindTo(q);
    q.exec();
    MatrixContent content;
    while (q.next()) {
        // Held pairs are skipped before addMember sees them, so a group held in full never gets an
        // entry. With (5, 9) held, item 9 is left out under group 5 but still offered under group
        // 6.
        const qint64 groupId = q.int64(0);
        const qint64 itemId = q.int64(2);
        if (!held.members.contains({groupId, itemId}))
            addMember(content, groupId, q.text(1), itemId, q.text(3));
    }
    return content;
}

} // namespace pelmora::catalogue
