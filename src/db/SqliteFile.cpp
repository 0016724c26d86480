#include "db/SqliteFile.h"

#include "db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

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

QString SqliteFile::problem(const QString& path)
{
    if (isInMemory(path))
        return {};
    const QFileInfo file(path);
    if (!file.exists())
        return QStringLiteral("database file not found: %1 (pelmora --init-db creates it)").arg(path);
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
        if (QDir(folder).isRoot())
            break;
    }
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const QString& folder : std::as_const(missing)) {
        // Another client starting at the same moment may have made it.
        if (!QDir().mkdir(folder, ownerOnly | QFileDevice::ExeOwner) && !QFileInfo(folder).isDir())
            throw DbError(QStringLiteral("create database folder"), QStringLiteral("cannot create %1").arg(folder));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly) && !QFileInfo::exists(path))
        throw DbError(QStringLiteral("create database file %1").arg(path), file.errorString());
}

} // namespace pelmora::db
