/*
 * Counts the kernel's locks on a file and this process's descriptors that point to it.
 */
#include "support/FileLocks.h"

#include "db/sqlite/KernelFileLocks.h"

#include <QDir>
#include <QFileInfo>

namespace pelmora::test {

int locksOn(const QString& path)
{
    const std::optional<QList<db::KernelFileLock>> locks = db::kernelLocksOn(path);
    return locks ? int(locks->size()) : -1;
}

int descriptorsOf(const QString& path)
{
    // The links in /proc/self/fd hold resolved paths, so the given path must be canonical to
    // match.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QString& descriptor : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot))
        count += QFileInfo(descriptors.filePath(descriptor)).symLinkTarget() == file;
    return count;
}

} // namespace pelmora::test
