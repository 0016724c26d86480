#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace pelmora::db {

// Whether a connection is inside a transaction, as its database sees it (however it began).
enum class DriverTransaction {
    // Outside any: none was begun or it ended, or the database rolled it back of its own accord
    // (SQLite does on some errors: a full disk, an I/O error, a trigger's RAISE(ROLLBACK)), or the
    // connection is closed or lost (which ends a PostgreSQL transaction).
    Outside,
    // Inside one.
    Inside,
    // PostgreSQL: inside one in which a statement failed. The server refuses every statement but a
    // rollback (of the whole, or to a savepoint opened before the failure), and answers its COMMIT
    // with a ROLLBACK, without an error: nothing of it can be written any more.
    Failed,
    // PostgreSQL while the results of a statement are still pending on the connection (rows not
    // read yet, or the end of a statement kept prepared): the state shows once they are read. The
    // connection still stands, so a transaction it was in has not ended.
    Unknown,
};

// Whether a transaction, sound or failed, is open: only its commit or rollback ends it.
inline bool isOpenTransaction(DriverTransaction state)
{
    return state == DriverTransaction::Inside || state == DriverTransaction::Failed;
}

// What the driver's own handle of the connection tells (a null handle: the connection is closed).
DriverTransaction DriverTransactionOf(const QVariant& driverHandle);
DriverTransaction DriverTransactionOf(const QSqlDatabase& connection);

// Whether the COMMIT that the statement ran was answered with a ROLLBACK (PostgreSQL's answer to the
// COMMIT of a transaction that it holds as failed): then nothing of the transaction was written.
bool CommitAnsweredRollback(const QSqlQuery& commit);

} // namespace pelmora::db
