#include "catalogue/Membership.h"

#include "db/BoundIdList.h"
#include "db/Query.h"
#include "db/SqlConditions.h"

namespace pelmora::catalogue {

namespace {

// A pattern box of the item search: used as typed, unless it holds blanks only.
QString pattern(const QString& typed)
{
    return typed.trimmed().isEmpty() ? QString() : typed;
}

MatrixContent candidateItems(db::Database& db, const QString& methodCode, const QString& name, const MatrixAssignment& held)
{
    db::SqlConditions where(db);
    where.add(QStringLiteral("m.code"), db::Compare::Like, pattern(methodCode)).add(QStringLiteral("i.name"), db::Compare::Like, pattern(name));
    const db::BoundIdList heldItems(QStringLiteral("held"), QList<qint64>(held.items.cbegin(), held.items.cend()));
    QString sql = QStringLiteral("SELECT i.id, i.name || ' ' || i.code FROM item_maintance i INNER JOIN method m ON i.method_id = m.id"
                                 " WHERE i.active = 'A'") + where.andText();
    if (!heldItems.isEmpty())
        sql += QStringLiteral(" AND i.id NOT IN ") + heldItems.placeholders();
    db::Query q(db, sql + QStringLiteral(" ORDER BY i.name, i.code"));
    where.bindTo(q);
    heldItems.bindTo(q);
    q.exec();
    MatrixContent content;
    while (q.next())
        content.items.append({q.int64(0), q.text(1)});
    return content;
}

} // namespace

MatrixContent membershipCandidates(db::Database& db, CandidateKind kind, const QString& methodCode, const QString& name,
                                   const MatrixAssignment& held)
{
    if (kind == CandidateKind::Item)
        return candidateItems(db, methodCode, name, held);

    // The groups' patterns apply to the group ("Group") or to its members ("Item In Group").
    db::SqlConditions where(db);
    if (kind == CandidateKind::Group)
        where.add(QStringLiteral("gm.code"), db::Compare::Like, pattern(methodCode)).add(QStringLiteral("g.name"), db::Compare::Like, pattern(name));
    else
        where.add(QStringLiteral("im_m.code"), db::Compare::Like, pattern(methodCode)).add(QStringLiteral("im.name"), db::Compare::Like, pattern(name));
    db::Query q(db, QStringLiteral("SELECT g.id, g.name || ' ' || g.code, im.id, im.name || ' ' || im.code"
                                   " FROM group_item_maintance g INNER JOIN method gm ON g.method_id = gm.id"
                                   " INNER JOIN grouping gr ON gr.group_item_id = g.id"
                                   " INNER JOIN item_maintance im ON gr.item_id = im.id INNER JOIN method im_m ON im.method_id = im_m.id"
                                   " WHERE g.active = 'A' AND im.active = 'A'")
                        + where.andText() + QStringLiteral(" ORDER BY g.name, g.code, g.id, im.name, im.id"));
    where.bindTo(q);
    q.exec();
    MatrixContent content;
    while (q.next()) {
        const qint64 groupId = q.int64(0);
        const qint64 itemId = q.int64(2);
        if (held.members.contains({groupId, itemId}))
            continue;
        if (content.groups.isEmpty() || content.groups.constLast().group.itemId != groupId)
            content.groups.append(MatrixGroup{{groupId, q.text(1)}, {}});
        content.groups.last().members.append({itemId, q.text(3)});
    }
    return content;
}

} // namespace pelmora::catalogue
