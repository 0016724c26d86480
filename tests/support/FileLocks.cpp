#include "support/FileLocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace pelmora::test {

int locksOn(const QString& path)
{
    struct stat file = {};
    if (stat(QFile::encodeName(path).constData(), &file) != 0)
        return -1;
    // A line of /proc/locks names its file as major:minor:inode.
    const QString fileField = QStringLiteral("%1:%2:%3")
                                  .arg(major(file.st_dev), 2, 16, QLatin1Char('0'))
                                  .arg(minor(file.st_dev), 2, 16, QLatin1Char('0'))
                                  .arg(file.st_ino);
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    int count = 0;
    for (const QByteArray& line : locks.readAll().split('\n'))
        count += QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(fileField);
    return count;
}

int descriptorsOf(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QString& descriptor : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot))
        count += QFileInfo(descriptors.filePath(descriptor)).symLinkTarget() == file;
    return count;
}

} // namespace pelmora::test
