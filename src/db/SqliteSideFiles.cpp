#include "db/SqliteSideFiles.h"

#include "db/DbError.h"
#include "db/FileOwners.h"
#include "db/GroupSharing.h"
#include "db/ShellWord.h"
#include "db/SideFileRefusal.h"
#include "db/SqliteFile.h"
#include "db/WriteProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmora::db {

namespace {

// The rights that the database needs of a file or folder, as access() names them: R_OK | W_OK of
// a file, W_OK | X_OK of the folder that side files are made in, X_OK of a folder on the way.
constexpr int kFileRights = R_OK | W_OK;
constexpr int kMakingRights = W_OK | X_OK;
constexpr int kEntering = X_OK;

// A file or folder of the database that this process may not use as the database needs it.
struct Fault {
    QString path;
    struct stat status = {};
    int needed = 0;
    int lacking = 0; // of needed, what this process may not; none where only the owner may not write

    // Whether the owner's rights mend it: where it is this process's user's, or where its owner
    // may not write it. Else the group's do.
    bool isOwners() const { return lacking == 0 || status.st_uid == geteuid(); }
};

// A file or folder as this process finds it: its status, and of the rights asked those that it
// lacks. None when it is not there, also when another client deleted it while it was looked at
// (SQLite deletes its files beside the database when the last connection closes).
struct Found {
    struct stat status = {};
    int lacking = 0;
};

std::optional<Found> look(const QString& path, int rights)
{
    const std::optional<struct stat> status = statusOf(path);
    if (!status)
        return std::nullopt;
    Found found{*status, 0};
    for (const int right : {R_OK, W_OK, X_OK}) {
        if (!(rights & right) || faccessat(AT_FDCWD, QFile::encodeName(path).constData(), right, AT_EACCESS) == 0)
            continue;
        if (errno == ENOENT)
            return std::nullopt;
        found.lacking |= right;
    }
    return found;
}

QString whatIsWrong(const Fault& fault, const QString& user)
{
    if (fault.needed == kEntering)
        return QStringLiteral("does not let %1 enter it").arg(user);
    if (fault.needed == kMakingRights)
        return QStringLiteral("does not let %1 make files in it").arg(user);
    if (fault.lacking == 0)
        return QStringLiteral("is not writable by its owner");
    const QString rights = fault.lacking == kFileRights ? QStringLiteral("readable and writable")
                           : fault.lacking == W_OK      ? QStringLiteral("writable")
                                                        : QStringLiteral("readable");
    return QStringLiteral("is not %1 by %2").arg(rights, user);
}

QStringList namedFaults(const QList<Fault>& faults)
{
    const QString user = userName(geteuid());
    QStringList named;
    for (const Fault& fault : faults)
        named << namedFile(fault.path, fault.status, whatIsWrong(fault, user));
    return named;
}

// The command of the owner's rights that the fault needs.
void addOwnersRights(FileMend& mend, const Fault& fault)
{
    mend.add({QStringLiteral("chmod u+%1 %2").arg(rightsLetters(fault.needed), shellWord(fault.path))},
             fault.status.st_uid);
}

// The refusal of the faults of the database's files and folder: each named, then the commands
// that mend them (the owner's rights where they mend it, else the database's sharing group's, its
// folder then sharing it too), or where no group may share them, where to keep the database.
QString refusalOf(const QList<Fault>& faults, const QString& folder, const std::optional<struct stat>& database,
                  const struct stat& folderStatus)
{
    const bool throughGroup =
        std::any_of(faults.begin(), faults.end(), [](const Fault& fault) { return !fault.isOwners(); });
    const std::optional<GroupSharing> sharing = throughGroup ? GroupSharing::of(database, folderStatus) : std::nullopt;
    if (throughGroup && !sharing)
        return sideFileRefusal(namedFaults(faults), GroupSharing::noGroupAdvice());
    FileMend mend;
    for (const Fault& fault : faults) {
        if (fault.isOwners())
            addOwnersRights(mend, fault);
        else if (fault.path != folder)
            sharing->share(mend, fault.path, fault.status, fault.needed);
    }
    if (sharing)
        sharing->shareFolder(mend, folder, folderStatus);
    return sideFileRefusal(namedFaults(faults), mend.text());
}

// What stands under the name of a file of the database where a regular file should, which no
// client opens (SqliteSideFileOpening, SqliteWriterQueue): a symbolic link, a FIFO, a device, a
// folder; empty for a regular file.
QString notARegularFile(const QString& path, const struct stat& status)
{
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("is a symbolic link to %1, which the clients of the database never follow")
            .arg(QFileInfo(path).symLinkTarget());
    const QString kind = S_ISREG(status.st_mode)    ? QString()
                         : S_ISFIFO(status.st_mode) ? QStringLiteral("a FIFO (a named pipe)")
                         : S_ISCHR(status.st_mode)  ? QStringLiteral("a character device")
                         : S_ISBLK(status.st_mode)  ? QStringLiteral("a block device")
                         : S_ISDIR(status.st_mode)  ? QStringLiteral("a folder")
                                                    : QStringLiteral("a socket");
    return kind.isEmpty() ? kind : QStringLiteral("is %1, not a file of the database's").arg(kind);
}

// The first folder on the way to the path that this process may not enter.
std::optional<Fault> folderNotEntered(const QString& path)
{
    QStringList folders;
    for (QString folder = QFileInfo(path).absolutePath(); !QDir(folder).isRoot(); folder = QFileInfo(folder).path())
        folders.prepend(folder);
    for (const QString& folder : std::as_const(folders)) {
        const std::optional<Found> found = look(folder, kEntering);
        if (found && found->lacking)
            return Fault{folder, found->status, kEntering, kEntering};
    }
    return std::nullopt;
}

// The refusal of a folder on the way to the database that this process may not enter. The
// database's own folder is shared with every file of the database, which cannot be seen from
// outside; a folder above it is only entered.
QString notEnteredRefusal(const Fault& notEntered, const QString& databasePath)
{
    FileMend mend;
    if (notEntered.isOwners()) {
        addOwnersRights(mend, notEntered);
        return sideFileRefusal(namedFaults({notEntered}), mend.text());
    }
    const bool isDatabaseFolder = notEntered.path == QFileInfo(databasePath).absolutePath();
    const std::optional<GroupSharing> sharing = isDatabaseFolder ? GroupSharing::of(std::nullopt, notEntered.status)
                                                                 : GroupSharing::ofFolderOnTheWay(notEntered.status);
    if (!sharing)
        return sideFileRefusal(namedFaults({notEntered}), GroupSharing::noGroupAdvice());
    if (isDatabaseFolder) {
        sharing->shareEveryFile(mend, databasePath);
        sharing->shareFolder(mend, notEntered.path, notEntered.status);
    } else {
        sharing->share(mend, notEntered.path, notEntered.status, kEntering);
    }
    return sideFileRefusal(namedFaults({notEntered}), mend.text());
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
    const QString folder = QFileInfo(databasePath).absolutePath();
    const std::optional<struct stat> database = statusOf(databasePath);
    if (!database && errno == EACCES) {
        const std::optional<Fault> notEntered = folderNotEntered(databasePath);
        return notEntered ? notEnteredRefusal(*notEntered, databasePath) : QString();
    }
    const std::optional<Found> folderFound = look(folder, kMakingRights);
    if (!folderFound)
        return {};
    const QStringList besideIt{databasePath + QStringLiteral("-wal"), databasePath + QStringLiteral("-shm"),
                               queueOf(databasePath)};
    // SQLite's rollback journal, which a client that stopped in the middle of a write in another
    // journal mode leaves for the next to read back: there only then.
    const QString journal = databasePath + QStringLiteral("-journal");
    QStringList notFiles;
    for (const QString& file : QStringList{databasePath} + besideIt + QStringList{journal}) {
        const std::optional<struct stat> entry = linkStatusOf(file);
        if (const QString what = entry ? notARegularFile(file, *entry) : QString(); !what.isEmpty())
            notFiles << namedFile(file, *entry, what);
    }
    if (!notFiles.isEmpty())
        return sideFileRefusal(notFiles, QStringLiteral("no client opens them, and no command acts through them: an "
                                                        "administrator must find out who made them and remove them"));
    const QString writeProtected =
        WriteProtection::refusal(QStringList{databasePath} + besideIt + QStringList{journal}, folder);
    if (!writeProtected.isEmpty())
        return writeProtected;

    QList<Fault> faults;
    bool missing = false;
    if (const std::optional<Found> found = look(databasePath, kFileRights)) {
        if (found->lacking || !(found->status.st_mode & S_IWUSR))
            faults << Fault{databasePath, found->status, kFileRights, found->lacking};
    } else {
        missing = true;
    }
    for (const QString& file : besideIt + QStringList{journal}) {
        const std::optional<Found> found = look(file, kFileRights);
        if (!found)
            missing = missing || file != journal;
        else if (found->lacking)
            faults << Fault{file, found->status, kFileRights, found->lacking};
    }
    if (missing && folderFound->lacking)
        faults << Fault{folder, folderFound->status, kMakingRights, folderFound->lacking};
    return faults.isEmpty() ? QString() : refusalOf(faults, folder, database, folderFound->status);
}

QString SqliteSideFiles::refusal(const QString& file, int error)
{
    return QStringLiteral("%1: %2; every user of the database must be able to read and write it")
        .arg(file, systemErrorText(error));
}

} // namespace pelmora::db
