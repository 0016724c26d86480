#include "db/KernelFileLocks.h"

#include <QFile>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace pelmora::db {

std::optional<QList<KernelFileLock>> kernelLocksOn(const QString& path)
{
    struct stat file = {};
    if (stat(QFile::encodeName(path).constData(), &file) != 0)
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
        if (read && makedev(major, minor) == file.st_dev && inode == file.st_ino)
            locks.append({.kind = fields.at(1), .process = fields.at(4).toLongLong(), .waiting = waiting});
    }
    return locks;
}

} // namespace pelmora::db
