/*
 * Runs the queries behind the member editor of a group and turns their rows into list entries or
 * the details of one item. The lists of active items share one base statement, to which candidates
 * and search append conditions before the order; the stored members have a statement of their own
 * because inactive items must appear there. The class only reads; GroupStore writes the member
 * rows.
 */
#include "catalogue/GroupMembers.h"

#include "common/ValueText.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlConditions.h"

namespace pelmora::catalogue {

namespace {

// Ends inside its WHERE clause, so whatever is appended must begin with AND or ORDER BY.
const QString kEntries =
    QStringLiteral("SELECT i.id, i.name || ' ' || i.code AS entry FROM item_maintance i WHERE i.active = 'A'");
const QString kEntryOrder = QStringLiteral(" ORDER BY i.name || ' ' || i.code, i.id");

QList<MemberEntry> entriesOf(db::Query& q)
{
    QList<MemberEntry> entries;
    while (q.next())
        entries.append({q.int64(0), q.text(1)});
    return entries;
}

// NULL gives an empty text, so a number that is not set shows as blank and not as zero.
QString numberText(const QVariant& value)
{
    return value.isNull() ? QString() : common::FormatTrimZeros(value.toString());
}

} // namespace

GroupMembers::GroupMembers(db::Database& db) : m_db(db) {}

QList<MemberEntry> GroupMembers::members(qint64 groupId)
{
    // Sorted by the plain name and not by the shown text, so that the "### " mark does not pull
    // inactive members out of their place.
    db::Query q(m_db, QStringLiteral("SELECT i.id, CASE WHEN i.active = 'A' THEN i.name || ' ' || i.code"
                                     " ELSE '### ' || i.name || ' ' || i.code || ' ###' END"
                                     " FROM grouping g INNER JOIN item_maintance i ON g.item_id = i.id"
                                     " WHERE g.group_item_id = :group ORDER BY i.name, i.id"));
    q.bind(QStringLiteral(":group"), groupId).exec();
    return entriesOf(q);
}

QList<MemberEntry> GroupMembers::activeItems()
{
    db::Query q(m_db, kEntries + kEntryOrder);
    q.exec();
    return entriesOf(q);
}

QList<MemberEntry> GroupMembers::candidates(qint64 groupId)
{
    db::Query q(
        m_db, kEntries
                  + QStringLiteral(
                      " AND NOT EXISTS (SELECT 1 FROM grouping g WHERE g.item_id = i.id AND g.group_item_id = :group)")
                  + kEntryOrder);
    q.bind(QStringLiteral(":group"), groupId).exec();
    return entriesOf(q);
}

QList<MemberEntry> GroupMembers::search(const MemberSearch& search, const QList<qint64>& listedMembers)
{
    db::SqlConditions where(m_db);
    if (!search.code.trimmed().isEmpty())
        where.add(QStringLiteral("i.code"), db::Compare::Like, search.code);
    if (!search.name.trimmed().isEmpty())
        where.add(QStringLiteral("i.name"), db::Compare::Like, search.name);
    // The caller's list counts here, not the stored rows as in candidates: a member added but not
    // yet saved is left out, and one taken off the list can be found again.
    const db::BoundIdList members(m_db.dialect(), QStringLiteral("member"), listedMembers);
    QString sql = kEntries + where.andText();
    // An empty list adds no condition, since NOT IN needs at least one value.
    if (!members.isEmpty())
        sql += QStringLiteral(" AND i.id NOT IN ") + members.placeholders();
    db::Query q(m_db, sql + kEntryOrder);
    where.bindTo(q);
    members.bindTo(q);
    q.exec();
    return entriesOf(q);
}

std::optional<MemberDetail> GroupMembers::detail(qint64 itemId)
{
    // The outer joins keep an item that has no method, staff member or category; with inner joins
    // it would look as if the item did not exist.
    db::Query q(m_db,
                QStringLiteral(
                    "SELECT i.id, i.code, i.name, i.mdl, i.price, m.code, m.name, i.description, s.name, i.loq, it.name"
                    " FROM item_maintance i"
                    " LEFT JOIN method m ON i.method_id = m.id"
                    " LEFT JOIN staff s ON i.staff_id = s.id"
                    " LEFT JOIN item_type it ON i.item_type_id = it.id"
                    " WHERE i.id = :id"));
    q.bind(QStringLiteral(":id"), itemId).exec();
    if (!q.next())
        return std::nullopt;
    // The values follow the field order of MemberDetail, not that of the SELECT: price is column
    // 4, LOD (mdl) column 3 and LOQ column 9. Change the statement and these positions together.
    return MemberDetail{q.int64(0),
                        q.text(1),
                        q.text(2),
                        numberText(q.value(4)),
                        numberText(q.value(3)),
                        numberText(q.value(9)),
                        q.text(5),
                        q.text(6),
                        q.text(7),
                        q.text(8),
                        q.text(10)};
}

} // namespace pelmora::catalogue
