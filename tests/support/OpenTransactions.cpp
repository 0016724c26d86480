#include "support/OpenTransactions.h"

#include <QSqlDriver>
#include <QVariant>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace pelmora::test {

bool inTransaction(const QSqlDatabase& connection)
{
    if (!connection.isOpen())
        return false;
    const QVariant handle = connection.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return sqlite3_get_autocommit(*static_cast<sqlite3* const*>(handle.data())) == 0;
    // The PostgreSQL driver names the handle by libpq's struct (pg_conn*) rather than its typedef.
    if (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0) {
        const PGTransactionStatusType status = PQtransactionStatus(*static_cast<PGconn* const*>(handle.data()));
        return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
    }
    return false;
}

QStringList connectionsInTransaction()
{
    QStringList open;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (inTransaction(QSqlDatabase::database(name, false)))
            open << name;
    }
    return open;
}

} // namespace pelmora::test
