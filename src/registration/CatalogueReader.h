#pragma once

#include "registration/CatalogueGroup.h"
#include "registration/CatalogueItem.h"
#include "registration/SampleCommodity.h"
#include "workflow/IsoMarkTexts.h"

#include <QHash>
#include <QList>

namespace pelmora::db {
class Database;
}

namespace pelmora::registration {

// Reads the analysis catalogue for test lines, set-based: each call runs exactly one query for
// all the ids it is given (none for an empty list), so building or refreshing a sample costs a
// fixed number of queries however many lines it has. Inactive rows are read like active ones.
//
// Given an MRL matrix, items carry the matrix's values for single items, group members the
// values of their own group, and groups say whether the matrix lists any member under them;
// without one (empty) nothing of a matrix is read.
// What an MRL matrix lists: its single items in name order, its groups, and for each group the
// member items that hold value rows under that group.
struct MatrixListing {
    QList<qint64> itemIds;
    QList<qint64> groupIds;
    QHash<qint64, QList<qint64>> valuedMembers; // by group id
};

class CatalogueReader {
public:
    explicit CatalogueReader(db::Database& db) : m_db(db) {}

    // The commodity of a sample type; empty when the type or its commodity does not exist.
    std::optional<SampleCommodity> sampleCommodity(qint64 sampleTypeId);
    // The items with the given ids that exist, by id.
    QHash<qint64, CatalogueItem> items(const QList<qint64>& ids, std::optional<qint64> matrixMrlId = std::nullopt);
    // The groups with the given ids that exist, by id. memberCount counts distinct member items,
    // inactive ones included.
    QHash<qint64, CatalogueGroup> groups(const QList<qint64>& ids, std::optional<qint64> matrixMrlId = std::nullopt);
    // The member items of the given groups that are among itemIds, by group and item id.
    QHash<qint64, QHash<qint64, CatalogueItem>>
    groupMembers(const QList<qint64>& groupIds, const QList<qint64>& itemIds, std::optional<qint64> matrixMrlId);
    // The ISO marks of the given items, by item id (items without marks are left out).
    QHash<qint64, workflow::IsoMarkTexts> isoMarks(const QList<qint64>& itemIds);

    // What the matrix lists, in three queries.
    MatrixListing matrixListing(qint64 matrixMrlId);

    // Queries run by this reader so far.
    int queriesRun() const { return m_queriesRun; }

private:
    db::Database& m_db;
    int m_queriesRun = 0;
};

} // namespace pelmora::registration
