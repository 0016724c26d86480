/*
 * Sorts database names into memory, URI and plain path, and examines or prepares the file behind a
 * path without opening it through SQLite. The name tests come first in the other methods, since a
 * name in memory has no file to look at or create. Creation makes the missing folders from the
 * outside in, then the empty file.
 */
#include "db/SqliteFile.h"

#include "db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

namespace pelmora::db {

bool SqliteFile::isInMemory(const QString& path)
{
    return path == QLatin1String(":memory:")
           || (path.startsWith(QLatin1String("file:")) && path.contains(QLatin1String("mode=memory")));
}

bool SqliteFile::isNamedFile(const QString& path)
{
    return !isInMemory(path) && !path.startsWith(QLatin1String("file:"));
}

QString SqliteFile::realPath(const QString& path)
{
    if (!isNamedFile(path))
        return path;
    const QFileInfo file(path);
    // Empty when the file does not exist; then only its folder is resolved. If /data links to
    // /srv/data, a new /data/x.db gives /srv/data/x.db.
    const QString real = file.canonicalFilePath();
    if (!real.isEmpty())
        return real;
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

QString SqliteFile::problem(const QString& path)
{
    if (isInMemory(path))
        return {};
    struct stat status = {};
    // Only a missing file or folder is reported here. Another failure, such as a denied search
    // permission, returns an empty text and is left to the opening.
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR
                   ? QStringLiteral("database file not found: %1 (pelmora --init-db creates it)").arg(path)
                   : QString();
    const QFileInfo file(path);
    if (!file.isFile())
        return QStringLiteral("not a database file: %1").arg(path);
    if (file.size() == 0)
        return QStringLiteral("the database file %1 is empty (pelmora --init-db creates the schema in it)").arg(path);
    return {};
}

void SqliteFile::createOwnerOnly(const QString& path)
{
    if (isInMemory(path))
        return;
    // The folders that are missing, outermost first.
    QStringList missing;
    for (QString folder = QFileInfo(path).absolutePath(); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).path()) {
        missing.prepend(folder);
        // The parent of the root is the root itself, so the loop would not end without this.
        if (QDir(folder).isRoot())
            break;
    }
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // A folder also needs the execute right, without which its owner could not reach the files in
    // it.
    for (const QString& folder : std::as_const(missing)) {
        // Another client starting at the same moment may have made it.
        if (!QDir().mkdir(folder, ownerOnly | QFileDevice::ExeOwner) && !QFileInfo(folder).isDir())
            throw DbError(QStringLiteral("create database folder"), QStringLiteral("cannot create %1").arg(folder));
    }
    QFile file(path);
    // NewOnly fails on a file that exists, so its content is kept and that failure is accepted.
    // The permissions apply from creation, leaving no moment with wider ones.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly) && !QFileInfo::exists(path))
        throw DbError(QStringLiteral("create database file %1").arg(path), file.errorString());
}

} // namespace pelmora::db
