#pragma once

#include "commerce/QuotationCatalogue.h"
#include "db/Query.h"

namespace pelmora::commerce {

// What the item picker searches by: the code and name boxes, LIKE patterns taken as typed.
struct ItemPickerSearch {
    QString code;
    QString name;
};

// How a group search reads its boxes: the group's own code and name, or those of a member item.
enum class GroupSearchKind { Group, ItemInGroup };

// A node of the picker's tree: its text and what Add takes from it.
struct PickerNode {
    QString text; // code --> name --> description --> method --> analysts --> price
    CatalogueEntry entry;
};
struct PickerGroup {
    PickerNode group;
    QList<PickerNode> members; // the active members by name
};

// The active single items matching the search, by name. Executed, for a QueryTableModel: id,
// code, name, description, method, analysts, price.
db::Query pickerItems(db::Database& db, const ItemPickerSearch& search);

// The active groups matching the search, by name, with their active members. Searched as members
// (ItemInGroup), a group appears when one of its member items, active or not, matches; an empty
// member search gives the groups that have a member.
QList<PickerGroup> pickerGroups(db::Database& db, GroupSearchKind kind, const ItemPickerSearch& search);

} // namespace pelmora::commerce
