#pragma once

#include "commerce/PriceTemplateRows.h"

#include <QList>
#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::commerce {

// One node of a catalogue tree under its category: a group with its listed members, or an item.
struct PriceTreeNode {
    qint64 id = 0;
    QString name;
    QString text; // code > name > description > method > price
    QList<PriceTreeNode> members;
};

// A category of a tree (an item type; id 0 and "N/A" for none) with its groups or items.
struct PriceTreeCategory {
    qint64 id = 0;
    QString name;
    QList<PriceTreeNode> nodes;
};

// What the search boxes hold: LIKE patterns as typed (trimmed, no wildcard added), compared
// without regard to case; an empty box adds no condition.
struct PriceCatalogueSearch {
    QString code;
    QString name;
};

enum class GroupTreeMode {
    Group,       // the search filters the groups; a price-visible group lists all its active members
    ItemInGroup, // the search filters the member items; groups with a matching member are listed
};

// The catalogue as the price-list screen offers it: the group tree (categories, their active groups,
// the active members of the groups shown with members on price lists), the item tree (item types
// and their active items), and the rows that Add reads for the ticked nodes. Each tree is read with
// a few statements whatever the size of the catalogue, and built here. Categories come by name,
// "N/A" last; groups, items and members by name.
class PriceCatalogue : public PriceRowSource {
public:
    explicit PriceCatalogue(db::Database& db);

    QList<PriceTreeCategory> groupTree(GroupTreeMode mode, const PriceCatalogueSearch& search = {});
    QList<PriceTreeCategory> itemTree(const PriceCatalogueSearch& search = {});

    QList<PriceRow> itemRows(const QList<qint64>& itemIds) override;
    std::optional<GroupRow> groupRow(qint64 groupId) override;
    QList<PriceRow> memberRows(qint64 groupId, const QList<qint64>& itemIds) override;

private:
    db::Database& m_db;
};

} // namespace pelmora::commerce
