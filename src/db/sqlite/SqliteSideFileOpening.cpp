/*
 * Routes SQLite's file opening by name: side files go to openSideFile, all others to the call kept
 * in systemOpen.
 */
#include "db/sqlite/SqliteSideFileOpening.h"

#include "db/sqlite/RegularFile.h"
#include "db/sqlite/SqliteSystemCalls.h"

#include <QByteArrayView>
#include <atomic>
#include <mutex>
#include <sys/types.h>

namespace pelmora::db {

namespace {

using OpenCall = int (*)(const char*, int, int);

// Atomic because SQLite may open files on several threads.
std::atomic<OpenCall> systemOpen = nullptr;

// The endings that SQLite gives the names of the files beside a database.
bool isSideFileName(const char* path)
{
    // Only the ending counts: "a.db-wal" matches, "a.db" does not, and a database itself named
    // "x-wal" would.
    const QByteArrayView name(path);
    return name.endsWith("-wal") || name.endsWith("-shm") || name.endsWith("-journal");
}

int openSideFilesOfOneName(const char* path, int flags, int mode)
{
    return isSideFileName(path) ? openSideFile(path, flags, mode_t(mode)) : systemOpen.load()(path, flags, mode);
}

} // namespace

void openSqliteSideFilesAsRegularFilesOnly()
{
    static std::once_flag replaced;
    // Concurrent callers wait here until the replacement is done; if it throws, the flag stays
    // unset and the next call tries again.
    std::call_once(replaced, [] {
        replaceSqliteSystemCall("open", &openSideFilesOfOneName, systemOpen,
                                QStringLiteral("open the files beside a database as regular files of one name only"));
    });
}

} // namespace pelmora::db
