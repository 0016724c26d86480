#include "workflow/IsoMarkTexts.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"

namespace pelmora::workflow {

namespace {

// Where the marks of an owner are linked: the link table and its owner column.
struct MarkLink {
    const char* table;
    const char* ownerColumn;
};

MarkLink linkOf(IsoMarkOwner owner)
{
    switch (owner) {
    case IsoMarkOwner::GroupLine:
        return {"iso_sample", "sample_regis_group_id"};
    case IsoMarkOwner::DetailLine:
        return {"iso_sample", "sample_regis_detail_id"};
    case IsoMarkOwner::CatalogueItem:
        break;
    }
    return {"iso_item", "item_maintance_id"};
}

// Owners read by one statement.
constexpr qsizetype kOwnersPerQuery = 5000;

} // namespace

QHash<qint64, IsoMarkTexts> ReadIsoMarkTexts(db::Database& db, IsoMarkOwner owner, const QList<qint64>& ownerIds)
{
    QHash<qint64, IsoMarkTexts> marks;
    const MarkLink link = linkOf(owner);
    // One query per slice of owners: every owner is a bound value, and the engines take a few
    // ten thousand values per statement at most.
    const QList<qint64> distinct = db::BoundIdList(db.dialect(), QStringLiteral("owner"), ownerIds).values();
    for (qsizetype start = 0; start < distinct.size(); start += kOwnersPerQuery) {
        const db::BoundIdList owners(db.dialect(), QStringLiteral("owner"), distinct.mid(start, kOwnersPerQuery));
        // The names are joined here, not by the database: SQLite's group_concat keeps no order.
        db::Query q(
            db, QStringLiteral(
                    "SELECT l.%2 AS owner_id, m.id, m.short_name FROM %1 l JOIN iso_master m ON m.id = l.iso_master_id"
                    " WHERE l.%2 IN %3 ORDER BY owner_id, m.order_no, m.id")
                    .arg(QLatin1String(link.table), QLatin1String(link.ownerColumn), owners.placeholders()));
        owners.bindTo(q);
        q.exec();
        while (q.next()) {
            IsoMarkTexts& texts = marks[q.int64(0)];
            if (!texts.ids.isEmpty())
                texts.names += QLatin1Char(',');
            texts.names += q.text(2);
            texts.ids << q.int64(1);
        }
    }
    return marks;
}

} // namespace pelmora::workflow
