/*
 * Takes the SQLite connection out of a driver handle, or null when the handle holds another type.
 */
#include "db/SqliteHandle.h"

#include <sqlite3.h>

namespace pelmora::db {

sqlite3* SqliteConnectionOf(const QVariant& driverHandle)
{
    // constData() is untyped, so the stored type must be confirmed before the cast.
    if (qstrcmp(driverHandle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(driverHandle.constData());
}

} // namespace pelmora::db
