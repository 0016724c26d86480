/*
 * Notes which file or folder a path names, and later removes it only if device and inode still
 * match.
 */
#include "db/sqlite/MadeEntry.h"

#include <sys/stat.h>
#include <unistd.h>

namespace pelmora::db {

std::optional<MadeEntry> MadeEntry::of(const QByteArray& path, int descriptor)
{
    struct stat status = {};
    const int looked = descriptor >= 0 ? fstat(descriptor, &status) : lstat(path.constData(), &status);
    if (looked != 0)
        return std::nullopt;
    return MadeEntry{path, status.st_dev, status.st_ino};
}

void MadeEntry::remove() const
{
    // lstat looks at a symbolic link itself, so one put there since does not match through its
    // target.
    struct stat status = {};
    if (lstat(path.constData(), &status) != 0 || status.st_dev != device || status.st_ino != inode)
        return;
    if (S_ISDIR(status.st_mode))
        ::rmdir(path.constData());
    else
        ::unlink(path.constData());
}

} // namespace pelmora::db
