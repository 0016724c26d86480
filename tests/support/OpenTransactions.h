#pragma once

#include <QStringList>

namespace pelmora::test {

// The connections of the program that are still open inside a transaction.
QStringList connectionsInTransaction();

} // namespace pelmora::test
