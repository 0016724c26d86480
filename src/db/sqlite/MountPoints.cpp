#include "db/sqlite/MountPoints.h"

#include "db/LosslessText.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <fcntl.h>
#include <optional>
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

// Each option once, in the order first given: the mount's and its file system's lists repeat some
// ("ro,relatime,ro").
QString eachOnce(const QString& options)
{
    QStringList once;
    for (const QString& option : options.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!once.contains(option))
            once << option;
    }
    return once.join(QLatin1Char(','));
}

// The real user of the process, as its status in /proc gives it; none where it cannot be read.
std::optional<uid_t> realUserOf(const QDir& process)
{
    QFile status(process.filePath(QStringLiteral("status")));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "Uid:\t1000\t0\t0\t0": the real, effective, saved and file system users.
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool read = false;
        const uint user = fields.size() > 1 && fields[0] == "Uid:" ? fields[1].toUInt(&read) : 0;
        if (read)
            return uid_t(user);
    }
    return std::nullopt;
}

// The options on the command line of the FUSE driver that serves the mount: a process whose real
// user mounted it (FUSE's user_id among the mount's options; another user's setuid program keeps
// her as its real user) and whose arguments name the mount's source and point, each "-o" followed
// by its options or with them. None where no such process can be seen (/proc mounted with hidepid=).
std::optional<QStringList> fuseDriverOptions(const MountPoint& mount)
{
    const QRegularExpressionMatch user =
        QRegularExpression(QStringLiteral("(?:^|,)user_id=(\\d+)(?:,|$)")).match(mount.options);
    if (!user.hasMatch())
        return std::nullopt;
    const uid_t mounter = user.captured(1).toUInt();
    const QDir processes(QStringLiteral("/proc"));
    for (const QString& process : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(processes.filePath(process));
        if (process.toUInt() == 0 || realUserOf(folder) != mounter)
            continue;
        QFile commandLine(folder.filePath(QStringLiteral("cmdline")));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        QStringList arguments;
        for (const QByteArray& argument : commandLine.readAll().split('\0'))
            arguments << QFile::decodeName(argument);
        if (!arguments.contains(mount.path) || !arguments.contains(mount.source))
            continue;
        QStringList options;
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            if (arguments[i] == QLatin1String("-o") && i + 1 < arguments.size())
                options << arguments[++i].split(QLatin1Char(','));
            else if (arguments[i].startsWith(QLatin1String("-o")))
                options << arguments[i].mid(2).split(QLatin1Char(','));
        }
        return options;
    }
    return std::nullopt;
}

// Of the options, those that set the owners and modes of the files of a file system that keeps
// none: the owner, the group and the masks of the modes, as FAT's, exFAT's and NTFS's drivers name
// them.
QStringList modeSetting(const QStringList& options)
{
    static const QStringList names{QStringLiteral("uid"), QStringLiteral("gid"), QStringLiteral("umask"),
                                   QStringLiteral("fmask"), QStringLiteral("dmask")};
    QStringList setting;
    for (const QString& option : options) {
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        if (equals > 0 && names.contains(option.first(equals)))
            setting << option;
    }
    return setting;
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

QString MountPoint::describedByModes() const
{
    // The kernel's drivers list them with the mount's options; a FUSE driver takes them on its
    // command line, and the mount lists only FUSE's own (user_id, group_id).
    const std::optional<QStringList> given =
        type.startsWith(QLatin1String("fuse")) ? fuseDriverOptions(*this) : options.split(QLatin1Char(','));
    if (!given)
        return QStringLiteral("%1 (%2 of %3, whose driver's options this user cannot see)")
            .arg(escapedName(path), type, escapedName(source));
    const QStringList setting = modeSetting(*given);
    const QString modes = setting.isEmpty() ? QStringLiteral("with no option that sets them, at its defaults")
                                            : QStringLiteral("with ") + escapedName(setting.join(QLatin1Char(',')));
    return QStringLiteral("%1 (%2 of %3, mounted %4)").arg(escapedName(path), type, escapedName(source), modes);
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
                           eachOnce(unescaped(fields[5]) + QLatin1Char(',') + unescaped(fields[separator + 3]))});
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
