#pragma once

#include <QList>
#include <QString>
#include <sys/types.h>

namespace pelmora::db {

// A place where the system mounts a file system, or a file or folder of one (a bind mount), as
// /proc/self/mountinfo lists it.
struct MountPoint {
    dev_t device = 0;
    QString path;
};

// The mounts that this process sees; none where the system does not list them.
QList<MountPoint> mountPoints();

} // namespace pelmora::db
