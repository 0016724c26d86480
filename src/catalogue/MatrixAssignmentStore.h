#pragma once

#include "catalogue/Membership.h"
#include "db/Query.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::catalogue {

struct MatrixRow {
    qint64 id = 0;
    QString code{};
    QString name{};
    QString description{};
};

// The assignment of items and item groups to a matrix (tables matrix_item_individual and
// matrix_item_group), as the Assign Matrix tab shows and saves it. Only active items and groups,
// and active members, are shown; a group shows only while it has a member to show.
class MatrixAssignmentStore {
public:
    MatrixAssignmentStore(db::Database& db, qint64 staffId);

    // Matrices whose code and name are like the trimmed patterns (a blank one: no criterion), by
    // name; executed. Columns: id, code, name, description, status ("Active"/"Inactive"),
    // group_amt, detail_amt (0).
    db::Query search(const QString& code, const QString& name);
    std::optional<MatrixRow> matrix(qint64 id);

    // The stored assignment of a matrix as its tree shows it.
    MatrixContent stored(qint64 matrixId);
    // The candidates of the item tree (membershipCandidates).
    MatrixContent candidates(CandidateKind kind, const QString& methodCode, const QString& name,
                             const MatrixAssignment& held)
    {
        return membershipCandidates(m_db, kind, methodCode, name, held);
    }

    // Makes the shown part of the matrix's assignment what the tree holds: rows of active items and
    // groups that the tree no longer holds go, new ones come; rows of inactive items or groups,
    // which the tree never shows, stay. One transaction. False when the matrix no longer exists.
    bool save(qint64 matrixId, const MatrixAssignment& tree);
    // Removes every assignment row of the matrix (the matrix stays). One transaction.
    void remove(qint64 matrixId);

private:
    db::Database& m_db;
    qint64 m_staffId;
};

} // namespace pelmora::catalogue
