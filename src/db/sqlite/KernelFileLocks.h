#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {

// A lock on a file as the kernel lists it in /proc/locks, where it lists every process's locks.
struct KernelFileLock {
    // "POSIX" (a record lock of a process), "OFDLCK" (of an open file), "FLOCK", ...
    QByteArray kind;
    // The process that took it; -1 where the kernel does not say (an open file's lock).
    qint64 process = 0;
    // Asked for and not granted yet.
    bool waiting = false;
};

// The locks that the kernel lists on the file that the path names (its symbolic links followed),
// granted and waited for, found by the file's inode on the device that names it in /proc/locks,
// whatever the file system (btrfs and overlays name it by the device of their mount); nullopt when
// the file is not there or the kernel does not list locks.
std::optional<QList<KernelFileLock>> kernelLocksOn(const QString& path);

} // namespace pelmora::db
