/*
 * Asks the database client library itself for the transaction state, so that a transaction begun
 * or ended by plain SQL is seen too. The connection overload passes its driver's handle on to the
 * other, which picks SQLite or PostgreSQL by the handle's type. A COMMIT is judged by its own
 * result instead.
 */
#include "db/DriverTransaction.h"

#include "db/PostgresHandle.h"

#include <QSqlDriver>
#include <QSqlResult>
#include <QVariant>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace pelmora::db {

DriverTransaction DriverTransactionOf(const QSqlDatabase& connection)
{
    return connection.isOpen() ? DriverTransactionOf(connection.driver()->handle()) : DriverTransaction::Outside;
}

DriverTransaction DriverTransactionOf(const QVariant& handle)
{
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* const connection = *static_cast<sqlite3* const*>(handle.constData());
        // SQLite switches autocommit off at BEGIN and on again when the transaction ends, even by
        // its own rollback, so 0 means inside.
        return connection && sqlite3_get_autocommit(connection) == 0 ? DriverTransaction::Inside
                                                                     : DriverTransaction::Outside;
    }
    if (PGconn* postgres = PostgresConnectionOf(handle)) {
        switch (PQtransactionStatus(postgres)) {
        case PQTRANS_INTRANS:
            return DriverTransaction::Inside;
        case PQTRANS_INERROR:
            return DriverTransaction::Failed;
        case PQTRANS_ACTIVE:
            return DriverTransaction::Unknown;
        case PQTRANS_IDLE:
        case PQTRANS_UNKNOWN: // the connection is lost
            return DriverTransaction::Outside;
        }
    }
    return DriverTransaction::Outside;
}

bool CommitAnsweredRollback(const QSqlQuery& commit)
{
    const QVariant handle = commit.result() ? commit.result()->handle() : QVariant();
    // Named by libpq's struct (pg_result*), as the connection's handle is.
    if (qstrcmp(handle.typeName(), "pg_result*") != 0 && qstrcmp(handle.typeName(), "PGresult*") != 0)
        return false;
    // The variant holds the pointer itself, so its data is a pointer to that pointer.
    PGresult* const result = *static_cast<PGresult* const*>(handle.constData());
    // The command tag tells them apart: a COMMIT that took effect is tagged COMMIT.
    return result && qstrcmp(PQcmdStatus(result), "ROLLBACK") == 0;
}

} // namespace pelmora::db
