#include "db/sqlite/MountPoints.h"

#include "db/LosslessText.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace pelmora::db {

namespace {

// The list writes a blank, a tab, a line break and a backslash in a path as \040, \011, \012, \134.
QString unescaped(const QByteArray& field)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        if (field[i] == '\\' && i + 3 < field.size()) {
            const int value = field.mid(i + 1, 3).toInt(&octal, 8);
            if (octal) {
                bytes += char(value);
                i += 3;
            }
        }
        if (!octal)
            bytes += field[i];
    }
    return QFile::decodeName(bytes);
}

// Of the mounts, the one whose id is mountId (statx's mount of a file).
std::optional<MountPoint> mountWithId(const QList<MountPoint>& mounts, quint64 mountId)
{
    const auto found =
        std::find_if(mounts.begin(), mounts.end(), [mountId](const MountPoint& mount) { return mount.id == mountId; });
    return found == mounts.end() ? std::nullopt : std::optional(*found);
}

} // namespace

bool MountPoint::modesComeFromOptions() const
{
    return QStringList{QStringLiteral("vfat"), QStringLiteral("msdos"), QStringLiteral("exfat"),
                       QStringLiteral("fuseblk")}
        .contains(type);
}

QString MountPoint::described() const
{
    return QStringLiteral("%1 (%2 of %3, mounted %4)")
        .arg(escapedName(path), escapedName(type), escapedName(source), escapedName(options));
}

QList<MountPoint> mountPoints()
{
    QFile list(QStringLiteral("/proc/self/mountinfo"));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    // Each line: "36 25 0:40 / /mnt rw,relatime shared:1 - btrfs /dev/loop0 rw,ssd" is mount 36 (of
    // parent 25), of device 0:40 (major and minor, decimal), its root, its mount point, its options,
    // optional fields up to "-", its file system's type, source and options.
    QList<MountPoint> mounts;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-");
        if (fields.size() < 6 || separator < 6 || separator + 3 >= fields.size())
            continue;
        const QList<QByteArray> device = fields[2].split(':');
        bool read = device.size() == 2;
        const quint64 id = read ? fields[0].toULongLong(&read) : 0;
        const unsigned int major = read ? device[0].toUInt(&read) : 0;
        const unsigned int minor = read ? device[1].toUInt(&read) : 0;
        if (read)
            mounts.append({id, makedev(major, minor), unescaped(fields[4]), unescaped(fields[3]),
                           unescaped(fields[separator + 1]), unescaped(fields[separator + 2]),
                           unescaped(fields[5]) + QLatin1Char(',') + unescaped(fields[separator + 3])});
    }
    return mounts;
}

std::optional<MountPoint> mountOf(const QString& path, const QList<MountPoint>& mounts)
{
    struct statx file = {};
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_MNT_ID, &file) != 0
        || !(file.stx_mask & STATX_MNT_ID))
        return std::nullopt;
    return mountWithId(mounts, file.stx_mnt_id);
}

} // namespace pelmora::db
