#include "db/sqlite/SqliteSystemCalls.h"

#include "db/DbError.h"

#include <sqlite3.h>

namespace pelmora::db {

SqliteSystemCall replaceSqliteSystemCall(const char* name, SqliteSystemCall replacement, const QString& purpose)
{
    sqlite3_vfs* const vfs = sqlite3_vfs_find("unix");
    const bool replaceable = vfs && vfs->iVersion >= 3 && vfs->xGetSystemCall && vfs->xSetSystemCall;
    const sqlite3_syscall_ptr system = replaceable ? vfs->xGetSystemCall(vfs, name) : nullptr;
    if (!system || vfs->xSetSystemCall(vfs, name, replacement) != SQLITE_OK)
        throw DbError(QStringLiteral("open database"),
                      QStringLiteral("this SQLite library does not let the program %1").arg(purpose));
    return system;
}

} // namespace pelmora::db
