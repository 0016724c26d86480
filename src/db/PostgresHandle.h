#pragma once

#include <QVariant>

struct pg_conn;

namespace pelmora::db {

// The libpq connection behind a driver's handle (QSqlDriver::handle()); nullptr when the handle is
// another driver's or holds none.
pg_conn* PostgresConnectionOf(const QVariant& driverHandle);

} // namespace pelmora::db
