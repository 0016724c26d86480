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
    // The folder of the file system that the mount shows: "/" for the whole of it, "/lab" for a
    // bind mount of its folder lab (or, on btrfs, a subvolume lab mounted on its own).
    QString root;
    QString type;    // ext4, tmpfs, vfat, fuseblk, ...
    QString source;  // the device or what stands for it: /dev/loop0, tmpfs
    QString options; // the mount's and then its file system's, each once: "rw,relatime,fmask=0022"

    // Whether the file system keeps no owners and modes of its own: every file has those that the
    // mount's options give (FAT, exFAT, and the FUSE drivers of Windows' file systems), which no
    // chmod or chgrp changes.
    bool modesComeFromOptions() const;
    // The mount as a refusal names it: "/media/share (exfat of /dev/sdb1, mounted rw,uid=1000)".
    QString described() const;
    // The mount of a file system whose owners and modes come from its mount's options, named with
    // the options that set them (uid=, gid=, umask=, fmask=, dmask=), which the kernel's drivers
    // list with the mount and a FUSE driver (exfat-fuse, ntfs-3g) takes on its command line:
    // "/media/share (fuseblk of /dev/sdb1, mounted with gid=1001,umask=022)"; that this user cannot
    // see them where the FUSE driver's process is hidden from her.
    QString describedByModes() const;
};

// The mounts that this process sees; none where the system does not list them.
QList<MountPoint> mountPoints();

// The mount that holds the file at path (its symbolic links followed); none where the system does
// not tell.
std::optional<MountPoint> mountOf(const QString& path, const QList<MountPoint>& mounts);

} // namespace pelmora::db
