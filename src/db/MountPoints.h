#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace pelmora::db {

// A place where the system mounts a file system, or a file or folder of one (a bind mount), as
// /proc/self/mountinfo lists it.
struct MountPoint {
    quint64 id = 0;
    // The device of the mount's file system, which names its files in /proc/locks. stat gives a
    // file another on btrfs (its subvolume's) and on an overlay (its layer's).
    dev_t device = 0;
    QString path;
};

// The mounts that this process sees; none where the system does not list them.
QList<MountPoint> mountPoints();

// The mount that holds the file at path (its symbolic links followed); none where the system does
// not tell.
std::optional<MountPoint> mountOf(const QString& path, const QList<MountPoint>& mounts);

} // namespace pelmora::db
