#pragma once

#include "registration/CatalogueGroup.h"
#include "registration/CatalogueItem.h"
#include "registration/SampleCommodity.h"

#include <QHash>
#include <QList>

namespace pelmora::db {
class Database;
}

namespace pelmora::registration {

// Reads the analysis catalogue for test lines, set-based: each call runs exactly one query for
// all the ids it is given (none for an empty list), so refreshing a sample costs a fixed number
// of queries however many lines it has. Inactive rows are read like active ones.
class CatalogueReader {
public:
    explicit CatalogueReader(db::Database& db) : m_db(db) {}

    // The commodity of a sample type; empty when the type or its commodity does not exist.
    std::optional<SampleCommodity> sampleCommodity(qint64 sampleTypeId);
    // The items with the given ids that exist, by id.
    QHash<qint64, CatalogueItem> items(const QList<qint64>& ids);
    // The groups with the given ids that exist, by id.
    QHash<qint64, CatalogueGroup> groups(const QList<qint64>& ids);

    // Queries run by this reader so far.
    int queriesRun() const { return m_queriesRun; }

private:
    db::Database& m_db;
    int m_queriesRun = 0;
};

} // namespace pelmora::registration
