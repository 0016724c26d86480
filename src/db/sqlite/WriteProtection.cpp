#include "db/sqlite/WriteProtection.h"

#include "db/FileOwners.h"
#include "db/LosslessText.h"
#include "db/ShellWord.h"
#include "db/sqlite/FileCommand.h"
#include "db/sqlite/GroupSharing.h"
#include "db/sqlite/MountPoints.h"
#include "db/sqlite/SideFileRefusal.h"

#include <QFile>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

namespace pelmora::db {

namespace {

bool isMountedReadOnly(const QString& folder)
{
    struct statvfs fileSystem = {};
    return statvfs(QFile::encodeName(folder).constData(), &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY);
}

// What the system tells of a block device (its entry of /sys/dev/block), trimmed; empty where the
// device is no block device (tmpfs, an overlay) or does not tell.
QString blockDeviceEntry(dev_t device, const char* entry)
{
    QFile file(
        QStringLiteral("/sys/dev/block/%1:%2/%3").arg(major(device)).arg(minor(device)).arg(QLatin1String(entry)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QFile::decodeName(file.readAll().trimmed());
}

// The commands that mount the file system of the mount read-write: a remount, or where its device
// is a loop device that the mount set up read-only (mount -o loop,ro: it is freed with the mount),
// which no remount lets be written, the loop's file mounted again. None where the device itself
// may not be written: a loop device set up read-only of its own (losetup -r), which the mount of
// its file would take again, or a device that is read-only.
std::optional<QString> readWriteMount(const MountPoint& mount)
{
    const QString point = shellWord(mount.path);
    if (blockDeviceEntry(mount.device, "ro") != QLatin1String("1"))
        return QStringLiteral("mount -o remount,rw %1").arg(point);
    const QString loopFile = blockDeviceEntry(mount.device, "loop/backing_file");
    if (loopFile.isEmpty() || !QFile::exists(loopFile) || blockDeviceEntry(mount.device, "loop/autoclear") != "1")
        return std::nullopt;
    return QStringLiteral("umount %1 && mount -o loop %2 %1").arg(point, shellWord(loopFile));
}

void addReadOnlyMount(SideFileRefusal& refusal, const QStringList& files, const QString& folder)
{
    const std::optional<MountPoint> mount = mountOf(folder, mountPoints());
    const std::optional<QString> commands = mount ? readWriteMount(*mount) : std::nullopt;
    QString wrong = QStringLiteral("is on a file system mounted read-only");
    if (mount)
        wrong += QStringLiteral(" at ") + escapedName(mount->path);
    // The database file names the file system; the folder while it has none.
    for (const QString& path : files + QStringList{folder}) {
        if (const std::optional<struct stat> status = statusOf(path)) {
            refusal.name(path, *status, wrong);
            break;
        }
    }
    if (commands) {
        refusal.mend().add(*commands, 0);
        return;
    }
    refusal.withhold(QStringLiteral("the device of the file system %1 may not be written, which no command of the "
                                    "program's changes")
                         .arg(mount ? mount->described() : escapedName(folder)),
                     QStringLiteral("an administrator must keep the database on a file system that may be written"));
}

// The letters of chattr that keep the file or folder as it is: i where it is immutable, a where it
// may only be appended to; none where neither, or where its file system does not tell.
QString keepingAttributes(const QString& path)
{
    struct statx file = {};
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_MODE, &file) != 0)
        return {};
    const quint64 attributes = file.stx_attributes & file.stx_attributes_mask;
    QString letters;
    if (attributes & STATX_ATTR_IMMUTABLE)
        letters += QLatin1Char('i');
    if (attributes & STATX_ATTR_APPEND)
        letters += QLatin1Char('a');
    return letters;
}

QString keptAs(const QString& letters)
{
    const QString kept = letters == QLatin1String("i")   ? QStringLiteral("immutable")
                         : letters == QLatin1String("a") ? QStringLiteral("append-only")
                                                         : QStringLiteral("immutable and append-only");
    return QStringLiteral("is %1 (chattr +%2)").arg(kept, letters);
}

} // namespace

void WriteProtection::addTo(SideFileRefusal& refusal, const QStringList& files, const QString& folder,
                            const QString& noFolderCommand)
{
    if (isMountedReadOnly(folder))
        addReadOnlyMount(refusal, files, folder);
    for (const QString& path : files + QStringList{folder}) {
        const QString letters = keepingAttributes(path);
        const std::optional<struct stat> status = letters.isEmpty() ? std::nullopt : linkStatusOf(path);
        if (!status)
            continue;
        refusal.name(path, *status, keptAs(letters));
        if (path == folder && !noFolderCommand.isEmpty())
            refusal.withhold(noFolderCommand, GroupSharing::keepInAFolderOfItsOwn());
        refusal.mend().add(commandChanging(path, *status, {QStringLiteral("chattr -") + letters}), 0);
    }
}

} // namespace pelmora::db
