#pragma once

#include "workflow/MasterTable.h"

#include <optional>

namespace pelmora::db {
class Database;
class Query;
}

namespace pelmora::workflow {

struct MasterSaveOutcome {
    enum class Result {
        Saved,      // the row was written: id
        Refused,    // a check refused the record: refusal
        NotAllowed, // the role may not save, or the row is the placeholder
        Reserved,   // the row is one of the table's reserved rows
        Gone,       // the edited row no longer exists (deleted by another user)
    };
    Result result = Result::Saved;
    qint64 id = 0;
    std::optional<MasterRefusal> refusal{};
};

enum class MasterDeleteOutcome {
    Deleted,
    InUse,      // a guard found a referring row, a foreign key refused the delete, or the row is reserved
    NotAllowed, // the role may not delete, or the row is the placeholder
    Refused,    // the table's authority refused the user this row (deleteRefusal says why)
    Gone,       // no such row any more
};

// Runs a master table's declaration against the database: the list, SAVE and DELETE, each write
// one transaction. It asks the table's rights itself before it writes, whatever the screen
// enabled. Duplicate checks and delete guards are backed by the schema's unique indexes and
// foreign keys: when another user's write slips in between a check and the write, the constraint
// error comes back as the same refusal ("already existed", in use), never as a database error.
//
//     MasterTableStore store(db, sampleTypeTable(), {state.CurrentRoleCode, state.CurrentStaffId});
//     const MasterSaveOutcome outcome = store.save(values, editedId);
class MasterTableStore {
public:
    MasterTableStore(db::Database& db, MasterTable table, MasterSession session);

    const MasterTable& table() const { return m_table; }
    bool allows(MasterAction action) const;

    // The list filtered by the search terms whose field has a value in the criteria (a criterion
    // that could not be read matches no row), executed and ready for a QueryTableModel.
    db::Query list(const MasterValues& criteria);
    // The first refusal of the table's search checks, before list() runs.
    std::optional<MasterRefusal> refuseSearch(const MasterValues& criteria);

    // True when a guard finds a row that refers to the record, or the record is reserved (asked
    // before the delete question).
    bool isInUse(qint64 id);

    // Why the table's authority refuses the user the delete of this row, or nothing (asked before
    // the delete question; the delete asks again).
    std::optional<MasterRefusal> deleteRefusal(qint64 id);

    // Reads the texts as declared and derives the derived fields, asks the table's authority, runs the checks in their
    // order, then inserts (editedId empty) or updates the row, stamps it and runs the tab's own statements: one
    // transaction.
    MasterSaveOutcome save(const MasterValues& values, std::optional<qint64> editedId);

    // Guards, then the delete: one transaction.
    MasterDeleteOutcome remove(qint64 id);

private:
    MasterValues readTexts(const MasterValues& values) const;
    std::optional<MasterRefusal> firstRefusal(const QList<MasterCheck>& checks, const MasterValues& values,
                                              std::optional<qint64> editedId);
    std::optional<MasterRefusal> firstDuplicate(const MasterValues& values, std::optional<qint64> editedId);
    bool isDuplicate(const MasterCheck& check, const MasterValues& values, std::optional<qint64> editedId);
    bool isPlaceholder(qint64 id);
    bool isReserved(qint64 id);
    bool isRow(qint64 id, const MasterPlaceholder& row);
    // The row's id, or nothing when an update found no row.
    std::optional<qint64> write(const MasterValues& values, std::optional<qint64> editedId);
    // DELETE's statement: the row removed, or withdrawn when the table says so; the rows it touched.
    qint64 removeRow(qint64 id);
    qint64 withdraw(qint64 id, const MasterWithdrawal& withdrawal);
    const MasterField* field(const QString& column) const;

    db::Database& m_db;
    MasterTable m_table;
    MasterSession m_session;
};

} // namespace pelmora::workflow
