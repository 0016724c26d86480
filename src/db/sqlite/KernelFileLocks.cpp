#include "db/sqlite/KernelFileLocks.h"

#include "db/sqlite/MountPoints.h"

#include <QFile>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace pelmora::db {

namespace {

// A file as /proc/locks may name it: its inode on the device of the file system that holds the
// inode. stat gives that device on most file systems, but not on btrfs, where it gives the device
// of the file's subvolume (the top level has one too), nor on an overlay, where it gives a device
// of the layer that holds the file: there /proc/locks names the device of the file's mount, as
// /proc/self/mountinfo lists it. Inode numbers repeat across the subvolumes of one btrfs, so there
// a lock on a file of the same inode in another subvolume of the mount is taken for one on this file.
struct LockedFileName {
    dev_t statDevice = 0;
    std::optional<dev_t> mountDevice;
    quint64 inode = 0;

    bool isNamedBy(dev_t device, quint64 lockedInode) const
    {
        return lockedInode == inode && (device == statDevice || device == mountDevice);
    }
};

std::optional<LockedFileName> lockedFileName(const QString& path)
{
    struct stat file = {};
    if (stat(QFile::encodeName(path).constData(), &file) != 0)
        return std::nullopt;
    const std::optional<MountPoint> mount = mountOf(path, mountPoints());
    return LockedFileName{
        .statDevice = file.st_dev,
        .mountDevice = mount ? std::optional(mount->device) : std::nullopt,
        .inode = file.st_ino,
    };
}

} // namespace

std::optional<QList<KernelFileLock>> kernelLocksOn(const QString& path)
{
    const std::optional<LockedFileName> file = lockedFileName(path);
    if (!file)
        return std::nullopt;
    QFile listed(QStringLiteral("/proc/locks"));
    if (!listed.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<KernelFileLock> locks;
    for (const QByteArray& line : listed.readAll().split('\n')) {
        // "1: POSIX  ADVISORY  WRITE 4242 fe:00:1234 0 EOF": the kind, the process, and the file as
        // its device's major and minor (hexadecimal) and its inode; a lock waited for has "->"
        // before its kind.
        QList<QByteArray> fields = line.simplified().split(' ');
        const bool waiting = fields.size() > 1 && fields.at(1) == "->";
        if (waiting)
            fields.removeAt(1);
        if (fields.size() < 6)
            continue;
        const QList<QByteArray> id = fields.at(5).split(':');
        bool read = id.size() == 3;
        const unsigned int major = read ? id.at(0).toUInt(&read, 16) : 0;
        const unsigned int minor = read ? id.at(1).toUInt(&read, 16) : 0;
        const qulonglong inode = read ? id.at(2).toULongLong(&read) : 0;
        if (read && file->isNamedBy(makedev(major, minor), inode))
            locks.append({.kind = fields.at(1), .process = fields.at(4).toLongLong(), .waiting = waiting});
    }
    return locks;
}

} // namespace pelmora::db
