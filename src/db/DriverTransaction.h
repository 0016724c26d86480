#pragma once

#include <QSqlDatabase>

namespace pelmora::db {

// Whether a connection is inside a transaction, as its database sees it (however it began).
enum class DriverTransaction {
    // Outside any: none was begun or it ended, or the database rolled it back of its own accord
    // (SQLite does on some errors: a full disk, an I/O error, a trigger's RAISE(ROLLBACK)), or the
    // connection is closed or lost (which ends a PostgreSQL transaction).
    Outside,
    // Inside one; on PostgreSQL also one whose statement failed, which only a rollback ends.
    Inside,
    // PostgreSQL while the results of a statement are still pending on the connection (rows not
    // read yet, or the end of a statement kept prepared): the state shows once they are read. The
    // connection still stands, so a transaction it was in has not ended.
    Unknown,
};

// What the driver's own handle of the connection tells.
DriverTransaction DriverTransactionOf(const QSqlDatabase& connection);

} // namespace pelmora::db
