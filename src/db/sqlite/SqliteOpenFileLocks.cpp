#include "db/sqlite/SqliteOpenFileLocks.h"

#include "db/DbError.h"
#include "db/LosslessText.h"
#include "db/sqlite/KernelFileLocks.h"
#include "db/sqlite/SqliteSystemCalls.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace pelmora::db {

namespace {

using FcntlCall = int (*)(int, int, ...);
using CloseCall = int (*)(int);

std::atomic<FcntlCall> systemFcntl = nullptr;
std::atomic<CloseCall> systemClose = nullptr;

using FileKey = std::pair<dev_t, ino_t>;

// A file that SQLite has locked in this process: the open file that holds the process's locks on
// it (a duplicate of the first descriptor locked), and how many of SQLite's descriptors of it are
// open.
struct LockedFile {
    int lockHolder = -1;
    int descriptors = 0;
};

std::mutex filesMutex;
std::map<FileKey, LockedFile> lockedFiles;
std::unordered_map<int, FileKey> fileOfDescriptor;

// The descriptor whose open file holds the locks of the file that descriptor refers to; -1 (errno
// set) when it cannot be made.
int lockHolderOf(int descriptor)
{
    const std::lock_guard guard(filesMutex);
    if (const auto known = fileOfDescriptor.find(descriptor); known != fileOfDescriptor.end())
        return lockedFiles.at(known->second).lockHolder;
    struct stat status = {};
    if (fstat(descriptor, &status) != 0)
        return -1;
    const FileKey key{status.st_dev, status.st_ino};
    LockedFile& file = lockedFiles[key];
    if (file.lockHolder < 0) {
        file.lockHolder = systemFcntl.load()(descriptor, F_DUPFD_CLOEXEC, 0);
        if (file.lockHolder < 0) {
            lockedFiles.erase(key);
            return -1;
        }
    }
    ++file.descriptors;
    fileOfDescriptor.emplace(descriptor, key);
    return file.lockHolder;
}

int openFileLockCommand(int command)
{
    switch (command) {
    case F_GETLK:
        return F_OFD_GETLK;
    case F_SETLK:
        return F_OFD_SETLK;
    case F_SETLKW:
        return F_OFD_SETLKW;
    default:
        return 0;
    }
}

// SQLite's fcntl: its record locks become locks of the file's lock holder; every other command
// goes on as it came. The argument is read as a pointer whatever the command, as the C library's
// own fcntl reads it.
int fcntlWithOpenFileLocks(int descriptor, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void* const argument = va_arg(arguments, void*);
    va_end(arguments);
    const int lockCommand = openFileLockCommand(command);
    if (lockCommand == 0)
        return systemFcntl.load()(descriptor, command, argument);
    const int holder = lockHolderOf(descriptor);
    if (holder < 0)
        return -1;
    auto* const lock = static_cast<struct flock*>(argument);
    lock->l_pid = 0; // an open-file lock names no process
    return systemFcntl.load()(holder, lockCommand, lock);
}

// SQLite's close: the lock holder of a file closes with SQLite's last descriptor of it. SQLite
// keeps a descriptor open while the process holds a lock on its file, so nothing is locked then.
int closeWithOpenFileLocks(int descriptor)
{
    {
        const std::lock_guard guard(filesMutex);
        if (const auto known = fileOfDescriptor.find(descriptor); known != fileOfDescriptor.end()) {
            const auto file = lockedFiles.find(known->second);
            if (--file->second.descriptors == 0) {
                systemClose.load()(file->second.lockHolder);
                lockedFiles.erase(file);
            }
            fileOfDescriptor.erase(known);
        }
    }
    return systemClose.load()(descriptor);
}

std::optional<FileKey> keyOf(const QByteArray& path)
{
    struct stat status = {};
    if (stat(path.constData(), &status) != 0)
        return std::nullopt;
    return FileKey{status.st_dev, status.st_ino};
}

bool guardHolds(const FileKey& file)
{
    const std::lock_guard guard(filesMutex);
    return lockedFiles.contains(file);
}

// Whether this process holds a lock of the whole process (a POSIX record lock) on the file, as the
// kernel lists it; false when it does not list locks.
bool processLocks(const QString& path)
{
    const std::optional<QList<KernelFileLock>> locks = kernelLocksOn(path);
    const qint64 process = getpid();
    return locks && std::ranges::any_of(*locks, [process](const KernelFileLock& lock) {
               return lock.kind == "POSIX" && lock.process == process && !lock.waiting;
           });
}

void replaceFileCalls()
{
    const QString purpose = QStringLiteral("keep its file locks");
    // The close first: alone it changes nothing, since no descriptor is known to it yet.
    replaceSqliteSystemCall("close", &closeWithOpenFileLocks, systemClose, purpose);
    replaceSqliteSystemCall("fcntl", &fcntlWithOpenFileLocks, systemFcntl, purpose);
}

} // namespace

void useOpenFileLocksForSqlite()
{
    static std::once_flag replaced;
    std::call_once(replaced, replaceFileCalls);
}

void checkOpenFileLocksHeld(const QString& databasePath)
{
    const std::optional<FileKey> file = keyOf(QFile::encodeName(databasePath));
    // The connection has read the file: the guard has locked it and keeps its lock holder while
    // SQLite keeps the file open.
    const bool guarded = file && guardHolds(*file) && !processLocks(databasePath)
                         && !processLocks(databasePath + QStringLiteral("-shm"));
    if (!guarded)
        throw DbError(QStringLiteral("keep the database's locks"),
                      QStringLiteral("%1: the locks of this process on the file belong to the whole process, not to "
                                     "open files of their own (Qt's SQLite driver runs a copy of SQLite of its own, "
                                     "or the file was opened before the program kept its locks so): a file dialog "
                                     "could drop them, and the saves made after it would be lost; use a Qt whose "
                                     "SQLite driver uses the system's SQLite library (Debian's libqt6sql6-sqlite)")
                          .arg(escapedName(databasePath)));
}

} // namespace pelmora::db
