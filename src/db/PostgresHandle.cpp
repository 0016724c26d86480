#include "db/PostgresHandle.h"

#include <libpq-fe.h>

namespace pelmora::db {

pg_conn* PostgresConnectionOf(const QVariant& driverHandle)
{
    // Qt 6's driver names the handle after libpq's struct (pg_conn*), older ones after its typedef.
    if (qstrcmp(driverHandle.typeName(), "pg_conn*") != 0 && qstrcmp(driverHandle.typeName(), "PGconn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(driverHandle.constData());
}

} // namespace pelmora::db
