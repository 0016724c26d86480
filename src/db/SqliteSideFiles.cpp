#include "db/SqliteSideFiles.h"

#include "db/SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pelmora::db {

namespace {

std::optional<struct stat> statusOf(const QString& path)
{
    struct stat status = {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

QString userName(uid_t user)
{
    std::vector<char> buffer(16384);
    struct passwd entry = {};
    struct passwd* found = nullptr;
    getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found);
    return found ? QString::fromLocal8Bit(found->pw_name) : QString::number(user);
}

QString groupName(gid_t group)
{
    std::vector<char> buffer(16384);
    struct group entry = {};
    struct group* found = nullptr;
    getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found);
    return found ? QString::fromLocal8Bit(found->gr_name) : QString::number(group);
}

QString ownership(const struct stat& status)
{
    return QStringLiteral("owner %1, group %2 and mode %3")
        .arg(userName(status.st_uid), groupName(status.st_gid), QString::asprintf("%04o", status.st_mode & 07777));
}

bool mayUse(const QString& path, int rights)
{
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), rights, AT_EACCESS) == 0;
}

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What makes the files that clients make in the database's folder take the database file's group,
// when the folder does not do so yet.
QString folderAdvice(const QString& databasePath, const struct stat& database)
{
    const QString folder = QFileInfo(databasePath).absolutePath();
    const std::optional<struct stat> status = statusOf(folder);
    if (status && (status->st_mode & S_ISGID) && status->st_gid == database.st_gid)
        return {};
    return QStringLiteral(", and the folder the database file's group with the setgid bit (chgrp %1 %2 && chmod g+s "
                          "%2), so that the files that clients make beside the database take that group")
        .arg(groupName(database.st_gid), folder);
}

QString filesRefusal(const QString& databasePath, const QStringList& files, int error)
{
    const bool one = files.size() == 1;
    const QString them = one ? QStringLiteral("it") : QStringLiteral("them");
    QStringList owned;
    for (const QString& file : files) {
        if (const std::optional<struct stat> status = statusOf(file))
            owned << (one ? them : file) + QStringLiteral(" has ") + ownership(*status);
    }
    QString text = QStringLiteral("%1: %2; every user of the database must be able to read and write %3")
                       .arg(files.join(QStringLiteral(", ")), reasonOf(error), them);
    if (!owned.isEmpty())
        text += QStringLiteral(": ") + owned.join(QStringLiteral(", "));
    const std::optional<struct stat> database = statusOf(databasePath);
    if (!database)
        return text + QStringLiteral("; give %1 the database file's group and mode").arg(them);
    return text
           + QStringLiteral("; give %1 the database file's group and mode (chgrp %2 %3 && chmod %4 %3)")
                 .arg(them, groupName(database->st_gid), files.join(QLatin1Char(' ')),
                      QString::number(database->st_mode & 0777, 8))
           + folderAdvice(databasePath, *database);
}

QString folderRefusal(const QString& databasePath, int error)
{
    const QString folder = QFileInfo(databasePath).absolutePath();
    QString text = QStringLiteral("%1: %2; every user of the database must be able to make files in its folder")
                       .arg(folder, reasonOf(error));
    if (const std::optional<struct stat> status = statusOf(folder))
        text += QStringLiteral(": it has ") + ownership(*status);
    const std::optional<struct stat> database = statusOf(databasePath);
    if (!database)
        return text;
    return text
           + QStringLiteral("; give it the database file's group, the group's right to write and the setgid bit "
                            "(chgrp %1 %2 && chmod g+ws %2)")
                 .arg(groupName(database->st_gid), folder);
}

} // namespace

QString SqliteSideFiles::queueOf(const QString& databasePath)
{
    return databasePath + QStringLiteral("-writers");
}

QString SqliteSideFiles::problem(const QString& databasePath)
{
    if (!SqliteFile::isNamedFile(databasePath))
        return {};
    QStringList unusable;
    int firstError = 0;
    bool missing = false;
    const QStringList sideFiles{databasePath + QStringLiteral("-wal"), databasePath + QStringLiteral("-shm"),
                                queueOf(databasePath)};
    for (const QString& file : sideFiles) {
        if (mayUse(file, R_OK | W_OK))
            continue;
        if (errno == ENOENT) {
            missing = true;
            continue;
        }
        if (unusable.isEmpty())
            firstError = errno;
        unusable << file;
    }
    if (!unusable.isEmpty())
        return filesRefusal(databasePath, unusable, firstError);
    if (!missing || mayUse(QFileInfo(databasePath).absolutePath(), W_OK | X_OK))
        return {};
    return folderRefusal(databasePath, errno);
}

QString SqliteSideFiles::refusal(const QString& databasePath, const QString& file, int error)
{
    return filesRefusal(databasePath, {file}, error);
}

} // namespace pelmora::db
