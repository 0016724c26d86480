#pragma once

#include "catalogue/GroupMembers.h"

#include <QList>
#include <QSet>
#include <QString>
#include <utility>

namespace pelmora::db {
class Database;
}

namespace pelmora::catalogue {

// The membership of a matrix in items and item groups, as the trees of the matrix screens show it
// (the price-list matrices of the ANALYSIS ITEMS screen and the MRL matrices): single items, then
// groups with the member items that the matrix holds of them. Entries show name, a blank and code.

// A group with its member items (the group's id in group.itemId).
struct MatrixGroup {
    MemberEntry group;
    QList<MemberEntry> members;

    bool operator==(const MatrixGroup&) const = default;
};

// What one tree shows: items on their own, then groups with members.
struct MatrixContent {
    QList<MemberEntry> items;
    QList<MatrixGroup> groups;

    bool operator==(const MatrixContent&) const = default;
};

// The items and (group, item) pairs that a matrix tree holds.
struct MatrixAssignment {
    QSet<qint64> items;
    QSet<std::pair<qint64, qint64>> members; // (group id, item id)
};

// What the candidate tree offers.
enum class CandidateKind {
    Item,        // active items by their method's code and name
    Group,       // active groups by their method's code and name, with their active members
    ItemInGroup, // active groups with the active members whose method code and name match
};

// The candidates of a matrix tree: active rows with a method, the method code and name patterns
// as typed (a box of blanks only: no criterion), leaving out what the matrix tree holds (items
// held on their own; members held under the same group); a group is offered while it has a member
// to offer. Items come by name and code, groups by name and code with their members by name. Two
// statements at most: one for the items, one for the groups joined to their members.
MatrixContent membershipCandidates(db::Database& db, CandidateKind kind, const QString& methodCode, const QString& name,
                                   const MatrixAssignment& held);

} // namespace pelmora::catalogue
