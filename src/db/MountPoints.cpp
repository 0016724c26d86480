#include "db/MountPoints.h"

#include <QFile>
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

} // namespace

QList<MountPoint> mountPoints()
{
    QFile list(QStringLiteral("/proc/self/mountinfo"));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    // Each line: mount id, parent id, major:minor, root, mount point, options, ...
    QList<MountPoint> mounts;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        const QList<QByteArray> numbers = fields[2].split(':');
        if (numbers.size() != 2)
            continue;
        mounts.append({makedev(numbers[0].toUInt(), numbers[1].toUInt()), unescaped(fields[4])});
    }
    return mounts;
}

} // namespace pelmora::db
