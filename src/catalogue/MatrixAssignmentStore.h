#pragma once

#include "catalogue/GroupMembers.h"
#include "db/Query.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::catalogue {

// A group of a matrix tree with its member items (entries of the member lists' form).
struct MatrixGroup {
    MemberEntry group; // itemId holds the group's id
    QList<MemberEntry> members;

    bool operator==(const MatrixGroup&) const = default;
};

// What a tree of the Assign Matrix tab shows: items on their own, then groups with members.
struct MatrixContent {
    QList<MemberEntry> items;
    QList<MatrixGroup> groups;

    bool operator==(const MatrixContent&) const = default;
};

// The items and (group, item) pairs that a matrix holds.
struct MatrixAssignment {
    QSet<qint64> items;
    QSet<std::pair<qint64, qint64>> members; // (group id, item id)
};

struct MatrixRow {
    qint64 id = 0;
    QString code{};
    QString name{};
    QString description{};
};

// What the item tree of the tab offers.
enum class CandidateKind {
    Item,        // active items by their method's code and name
    Group,       // active groups by their method's code and name, with their active members
    ItemInGroup, // active groups with the active members whose method code and name match
};

// The assignment of items and item groups to a matrix (tables matrix_item_individual and
// matrix_item_group), as the Assign Matrix tab shows and saves it. Only active items and groups,
// and active members, are shown; a group shows only while it has a member to show.
class MatrixAssignmentStore {
public:
    MatrixAssignmentStore(db::Database& db, qint64 staffId);

    // Matrices whose code and name are like the trimmed patterns (a blank one: no criterion), by
    // name; executed. Columns: id, code, name, description, status, group_amt, detail_amt (0).
    db::Query search(const QString& code, const QString& name);
    std::optional<MatrixRow> matrix(qint64 id);

    // The stored assignment of a matrix as its tree shows it.
    MatrixContent stored(qint64 matrixId);
    // The candidates: the patterns as typed (a box of blanks: no criterion), leaving out what the
    // matrix tree holds (items held on their own; members held under the same group).
    MatrixContent candidates(CandidateKind kind, const QString& methodCode, const QString& name, const MatrixAssignment& held);

    // Makes the shown part of the matrix's assignment what the tree holds: rows of active items and
    // groups that the tree no longer holds go, new ones come; rows of inactive items or groups,
    // which the tree never shows, stay. One transaction. False when the matrix no longer exists.
    bool save(qint64 matrixId, const MatrixAssignment& tree);
    // Removes every assignment row of the matrix (the matrix stays). One transaction.
    void remove(qint64 matrixId);

private:
    QList<MemberEntry> membersOf(qint64 matrixId, qint64 groupId);

    db::Database& m_db;
    qint64 m_staffId;
};

} // namespace pelmora::catalogue
