/*
 * Asks the driver of each registered connection for its transaction state; false keeps the lookup
 * from opening a closed connection.
 */
#include "support/OpenTransactions.h"

#include "db/DriverTransaction.h"

#include <QSqlDatabase>

namespace pelmora::test {

QStringList connectionsInTransaction()
{
    QStringList open;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (db::isOpenTransaction(db::DriverTransactionOf(QSqlDatabase::database(name, false))))
            open << name;
    }
    return open;
}

} // namespace pelmora::test
