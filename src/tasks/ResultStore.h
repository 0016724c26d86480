#pragma once

#include "common/Roles.h"
#include "tasks/TaskLine.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::tasks {

// A line as the result entry dialog reads it: what is stored, and the defaults of its analysis
// item. Limits are texts as the dialog shows them (trailing zeros cut, empty for NULL).
struct StoredResult {
    QString status; // as stored; the status that the store compares with at OK
    QString result;
    QString unit;
    std::optional<QDate> resultDate;
    std::optional<QDate> commenceDate;
    QString remarks;
    QString lod, loq, uValue;
    bool hasItem = false; // the line's analysis item exists
    QString itemLod, itemLoq, itemUValue, itemUnit;
};

// What the dialog stores, read and checked: limits parsed, the commence date a real date.
struct ResultEntry {
    TaskLine line;
    QString sampleNo;
    QString statusSeen; // the line's status as it was read when the dialog opened
    common::Role role;
    QString result;
    QString unit;
    QDate commenceDate;
    std::optional<double> lod, loq, uValue;
    QString remarks;
};

// One complete row of the multi-row grid to store: its line, the status loaded with it, and the
// values read and checked (limits parsed; remarks are never written from the grid).
struct GridResultRow {
    TaskLine line;
    QString sampleNo;
    QString statusSeen;
    QString result;
    QString unit;
    QDate commenceDate;
    std::optional<double> lod, loq, uValue;
};

struct GridSaveOutcome {
    int stored = 0;
    QStringList changedByOthers; // sample IDs of the rows whose loaded status no longer held
};

enum class StoreOutcome {
    Stored,
    ChangedByOthers, // the line is gone or no longer in the status seen: nothing was written
};

// Reads and stores the result of one task line.
class ResultStore {
public:
    explicit ResultStore(db::Database& db) : m_db(db) {}

    // The words of the result list and the unit names, in name order.
    QStringList resultWords();
    QStringList unitNames();

    // The line; nothing when it no longer exists.
    std::optional<StoredResult> load(const TaskLine& line);

    // One transaction: the line's result, unit, limits, remark and commence date, result_date the
    // server's now, and its status by StatusAfterResult, provided that the line still has the
    // status seen; then, for a detail line, its group line's roll-up (RollUpGroupResultStatus), the
    // sample's result milestone and the sample's status roll-up. An error rolls all of it back. A
    // commence date that is no valid date is refused before anything is written (db::DbError with
    // the window's "Commence Date is invalid format date ").
    StoreOutcome store(const ResultEntry& entry);

    // The rows of the multi-row grid in one transaction, in their order: each line's result, unit,
    // commence date and limits, result_date the server's now and its status by StatusAfterResult,
    // provided that the line still has the status loaded (others are skipped and named); then the
    // group lines of the detail lines written become "RE" when one of their detail lines is "RE",
    // and each sample written is stamped and rolled up once. An error rolls all of it back. A row
    // whose commence date is no valid date refuses the whole save before anything is written
    // (db::DbError with the grid's "Commenced date  is invalid format date ").
    GridSaveOutcome storeGridResults(const QList<GridResultRow>& rows, common::Role role);

    // The default unit (the item's mdlunit, "" for none) of each of the lines, by line id; lines
    // without an item are left out. One query.
    QHash<qint64, QString> defaultUnits(const QList<qint64>& lineIds, bool groupLines);

private:
    db::Database& m_db;
};

// Gives the group line of a detail line the first status that any of its detail lines holds of
// RE, RR, RM, AR, A, FA, F; when none holds one of them the group line keeps its status. Joins the
// caller's transaction.
void RollUpGroupResultStatus(db::Database& db, qint64 detailLineId);

} // namespace pelmora::tasks
