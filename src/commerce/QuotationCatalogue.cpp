/*
 * Looks up current names, methods and prices of items and groups and copies them into test lines.
 * ItemIdsOf and GroupIdsOf collect the ids from the lines, items and groups read the entries for
 * such ids into hashes, and CopyFromCatalogue takes both hashes to refresh a line. An id without
 * an entry leaves its line or member as it was.
 */
#include "commerce/QuotationCatalogue.h"

#include "commerce/QuotationLines.h"
#include "common/StoredFlags.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "workflow/GroupLinePricing.h"

namespace pelmora::commerce {

namespace {

// Ids not in the table are absent from the result, and repeated ids yield one entry. The left join
// keeps an entry whose method is missing. Since the table name becomes part of the SQL text, it
// must stay a fixed name and never come from input.
QHash<qint64, CatalogueEntry> entries(db::Database& db, const QString& table, const QList<qint64>& ids,
                                      bool withGroupRows)
{
    const db::BoundIdList list(db.dialect(), QStringLiteral("id"), ids);
    // Counts every grouping row of the group, whether or not its item is active;
    // activeMemberCounts is the one that looks at the flag.
    const QString groupRows = withGroupRows
                                  ? QStringLiteral("(SELECT count(*) FROM grouping g WHERE g.group_item_id = e.id)")
                                  : QStringLiteral("0");
    // The table name comes from this file.
    db::Query query(db, QStringLiteral("SELECT e.id, e.name, m.name AS method, e.price, e.active, %1 AS group_rows"
                                       " FROM %2 e LEFT JOIN method m ON m.id = e.method_id WHERE e.id IN %3")
                            .arg(groupRows, table, list.placeholders()));
    list.bindTo(query);
    query.exec();
    QHash<qint64, CatalogueEntry> found;
    while (query.next()) {
        CatalogueEntry entry;
        entry.id = query.int64("id");
        entry.name = query.text("name");
        entry.method = query.text("method");
        // A missing price becomes 0 here, so later code cannot tell it from a real price of 0.
        entry.price = query.optReal("price").value_or(0);
        entry.active = query.text("active").trimmed() == common::activeFlag::Active;
        entry.groupRows = query.int64("group_rows");
        found.insert(entry.id, entry);
    }
    return found;
}

// Inactive entries are still copied, but marked: "Glucose" becomes "## Glucose".
QString shownName(const CatalogueEntry& entry)
{
    return entry.active ? entry.name : QStringLiteral("## ") + entry.name;
}

} // namespace

QuotationCatalogue::QuotationCatalogue(db::Database& db) : m_db(db) {}

QHash<qint64, CatalogueEntry> QuotationCatalogue::items(const QList<qint64>& ids)
{
    return entries(m_db, QStringLiteral("item_maintance"), ids, false);
}

QHash<qint64, CatalogueEntry> QuotationCatalogue::groups(const QList<qint64>& ids)
{
    return entries(m_db, QStringLiteral("group_item_maintance"), ids, true);
}

// A group without active members yields no row and so has no key in the hash; a caller must read a
// missing key as 0.
QHash<qint64, qint64> QuotationCatalogue::activeMemberCounts(const QList<qint64>& groupIds)
{
    const db::BoundIdList list(m_db.dialect(), QStringLiteral("g"), groupIds);
    db::Query query(m_db, QStringLiteral("SELECT gr.group_item_id, count(im.id) FROM grouping gr"
                                         " JOIN item_maintance im ON im.id = gr.item_id AND im.active = 'A'"
                                         " WHERE gr.group_item_id IN %1 GROUP BY gr.group_item_id")
                              .arg(list.placeholders()));
    list.bindTo(query);
    query.exec();
    QHash<qint64, qint64> counts;
    while (query.next())
        counts.insert(query.int64(0), query.int64(1));
    return counts;
}

// ItemId is an item id or a group id depending on IsGroupLine, so it is looked up in the matching
// hash. If the group is not found, its members are still refreshed and the limit at the end still
// applies to the amount the line already had.
void CopyFromCatalogue(workflow::TestLineRecord& line, const QHash<qint64, CatalogueEntry>& items,
                       const QHash<qint64, CatalogueEntry>& groups)
{
    if (!IsGroupLine(line)) {
        const auto item = items.constFind(line.ItemId);
        if (item == items.cend())
            return;
        line.Name = shownName(*item);
        line.MethodDetail = item->method;
        line.Amount = item->price;
        return;
    }
    const auto group = groups.constFind(line.ItemId);
    if (group != groups.cend()) {
        line.Name = shownName(*group);
        line.MethodDetail = group->method;
        line.Amount = group->price;
    }
    for (workflow::TestDetailRecord& member : line.Details) {
        const auto item = items.constFind(member.NumericId);
        if (item == items.cend())
            continue;
        member.ItemName = shownName(*item);
        member.MethodDetail = item->method;
        member.Amount = workflow::RoundHalfToEven(item->price);
    }
    // Summed after the loop so that the refreshed member amounts count. A group never costs more
    // than its members: with a price of 500 and a sum of 450 the line gets 450, with a sum of 600
    // it stays at 500. Lines without members keep the group price.
    const double sum = workflow::MemberAmountSum(line);
    if (!line.Details.isEmpty() && sum < line.Amount)
        line.Amount = sum;
}

QList<qint64> ItemIdsOf(const QList<workflow::TestLineRecord>& lines)
{
    QList<qint64> ids;
    for (const workflow::TestLineRecord& line : lines) {
        if (!IsGroupLine(line))
            ids << line.ItemId;
        for (const workflow::TestDetailRecord& member : line.Details)
            ids << member.NumericId;
    }
    return ids;
}

QList<qint64> GroupIdsOf(const QList<workflow::TestLineRecord>& lines)
{
    QList<qint64> ids;
    for (const workflow::TestLineRecord& line : lines)
        if (IsGroupLine(line))
            ids << line.ItemId;
    return ids;
}

} // namespace pelmora::commerce
