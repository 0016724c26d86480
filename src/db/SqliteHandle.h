#pragma once

#include <QVariant>

struct sqlite3;

namespace pelmora::db {

// The SQLite connection behind a driver's handle (QSqlDriver::handle()); nullptr when the handle is
// another driver's or holds none.
sqlite3* SqliteConnectionOf(const QVariant& driverHandle);

} // namespace pelmora::db
