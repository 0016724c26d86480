#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace pelmora::test {

// Whether the connection is inside a transaction, as its database sees it (however it began).
bool inTransaction(const QSqlDatabase& connection);

// The connections of the program that are still open inside a transaction.
QStringList connectionsInTransaction();

} // namespace pelmora::test
