/*
 * Looks up and swaps single entries of the system call table in SQLite's "unix" file layer. Both
 * functions fetch the layer through the same helper and throw the same DbError when the layer is
 * absent or too old, the name is unknown to it or it refuses the change.
 */
#include "db/sqlite/SqliteSystemCalls.h"

#include "db/DbError.h"

#include <sqlite3.h>

namespace pelmora::db {

namespace {

// SQLite's unix file layer where it lets its calls be replaced, else nothing.
sqlite3_vfs* replaceableFileLayer()
{
    sqlite3_vfs* const vfs = sqlite3_vfs_find("unix");
    // The table calls joined sqlite3_vfs in version 3; an older structure ends before them, so
    // iVersion is tested before they are read.
    return vfs && vfs->iVersion >= 3 && vfs->xGetSystemCall && vfs->xSetSystemCall ? vfs : nullptr;
}

DbError notReplaceable(const QString& purpose)
{
    return DbError(QStringLiteral("open database"),
                   QStringLiteral("this SQLite library does not let the program %1").arg(purpose));
}

} // namespace

SqliteSystemCall sqliteSystemCall(const char* name, const QString& purpose)
{
    sqlite3_vfs* const vfs = replaceableFileLayer();
    const sqlite3_syscall_ptr system = vfs ? vfs->xGetSystemCall(vfs, name) : nullptr;
    if (!system)
        throw notReplaceable(purpose);
    return system;
}

void installSqliteSystemCall(const char* name, SqliteSystemCall replacement, const QString& purpose)
{
    sqlite3_vfs* const vfs = replaceableFileLayer();
    if (!vfs || vfs->xSetSystemCall(vfs, name, replacement) != SQLITE_OK)
        throw notReplaceable(purpose);
}

} // namespace pelmora::db
