#pragma once

#include "commerce/QuotationRecord.h"

#include <QHash>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::commerce {

// An analysis item or item group as the catalogue holds it now.
struct CatalogueEntry {
    qint64 id = 0;
    QString name;
    QString method;   // the method's name
    double price = 0; // 0 when the catalogue has none
    bool active = true;
    qint64 groupRows = 0; // groups: the grouping rows, whatever their items' state
};

// The catalogue as COPY and the item picker read it: each kind by a list of ids in one statement.
class QuotationCatalogue {
public:
    explicit QuotationCatalogue(db::Database& db);

    QHash<qint64, CatalogueEntry> items(const QList<qint64>& ids);
    QHash<qint64, CatalogueEntry> groups(const QList<qint64>& ids);
    // The active member items of each group.
    QHash<qint64, qint64> activeMemberCounts(const QList<qint64>& groupIds);

private:
    db::Database& m_db;
};

// COPY: the line takes the catalogue's current name ("## " before an inactive entry's), method and
// price, each member its current name, method and price in whole units, and a group is charged no
// more than its members' sum. A line or member whose entry left the catalogue stays as it was;
// the group's price type and group price stay as they were.
void CopyFromCatalogue(workflow::TestLineRecord& line, const QHash<qint64, CatalogueEntry>& items,
                       const QHash<qint64, CatalogueEntry>& groups);

// The ids of the single items (members included) and of the groups of the lines.
QList<qint64> ItemIdsOf(const QList<workflow::TestLineRecord>& lines);
QList<qint64> GroupIdsOf(const QList<workflow::TestLineRecord>& lines);

} // namespace pelmora::commerce
