#pragma once

#include "catalogue/Membership.h"
#include "db/Query.h"
#include "workflow/MasterTable.h"
#include "workflow/RuleTable.h"

#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::catalogue {

// What the MRL matrix tab changes; only SystemSupport and Receptionist may.
enum class MrlMatrixAction { Save, Copy, Delete };
const workflow::RuleTable<MrlMatrixAction>& mrlMatrixRights();

// The header of an MRL matrix as the tab saves it.
struct MrlMatrixRecord {
    std::optional<qint64> id{};         // none: a new matrix
    QString name{};                     // trimmed by the store
    QString description{};              // trimmed by the store
    std::optional<qint64> currencyId{}; // the currency that gives the country; none when no entry is chosen
    QString status = QStringLiteral("A");
    bool halfMrl = false;
};

// How a write of the MRL matrix tab ended.
enum class MrlOutcome {
    Done,
    Denied,    // the role may not do it
    NoName,    // the name is empty
    NoCountry, // no currency chosen, or it no longer exists
    Duplicate, // another matrix has the name (case ignored) with the same currency
    Gone,      // the matrix no longer exists (deleted by another user)
};

struct MrlWrite {
    MrlOutcome outcome = MrlOutcome::Done;
    qint64 id = 0; // the matrix written (the copy for a copy)
};

// The MRL matrices with their members (single items and items of groups) and their value rows.
// Every write is one transaction; the matrix row is locked first, so that two users saving one
// matrix wait for each other and the members end as one of their trees. The store asks the
// rights itself.
class MrlMatrixStore {
public:
    MrlMatrixStore(db::Database& db, workflow::MasterSession session);

    // The matrices joined to their currency, by name then country; executed. The name is a LIKE
    // pattern as typed (trimmed), the country compared whole, the status a code; empty: no
    // criterion. Columns: id, country, currency_id, name, description, group_amt, detail_amt (0),
    // status ("Active"/"Inactive"), half_mrl, status_code.
    db::Query search(const QString& name, const QString& country, const QString& statusCode);

    // The active members of a matrix: single items, then groups with their items, by name (a group
    // whose items are all inactive is left out).
    MatrixContent members(qint64 matrixId);

    // Inserts or updates the header (stamps, the currency's country copied) and makes the members
    // what the tree holds: value rows of members that stay keep their values, those of members
    // that left are deleted.
    MrlWrite save(const MrlMatrixRecord& record, const MatrixAssignment& tree);
    // A copy named "TMP" + its id + "-" + the source's name, active, with the source's currency,
    // country, description, 1/2 MRL, members and value rows (detection counters included).
    MrlWrite copy(qint64 sourceId);
    // The matrix with its members and value rows; matrices that samples used go as well.
    MrlOutcome remove(qint64 id);

private:
    bool allows(MrlMatrixAction action) const;
    void writeMembers(qint64 matrixId, const MatrixAssignment& tree);

    db::Database& m_db;
    workflow::MasterSession m_session;
};

} // namespace pelmora::catalogue
