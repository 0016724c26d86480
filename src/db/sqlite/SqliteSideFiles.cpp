#include "db/sqlite/SqliteSideFiles.h"

#include "db/DbError.h"
#include "db/FileOwners.h"
#include "db/LosslessText.h"
#include "db/ShellWord.h"
#include "db/sqlite/FileCommand.h"
#include "db/sqlite/GroupSharing.h"
#include "db/sqlite/MountPoints.h"
#include "db/sqlite/SideFileRefusal.h"
#include "db/sqlite/SqliteFile.h"
#include "db/sqlite/WriteProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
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

// Whether the mode gives this process the right, as the kernel would on a file system that may be
// written, of a file that no attribute keeps: access() answers any right to write on a read-only
// one with its being read-only (EROFS), and of an immutable file with EPERM, the superuser's too;
// WriteProtection names these as the one cause.
bool modeGrants(const struct stat& status, int right)
{
    if (geteuid() == 0)
        return right != X_OK || (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
    const int shift = status.st_uid == geteuid() ? 6 : processHasGroup(status.st_gid) ? 3 : 0;
    return (status.st_mode >> shift) & right;
}

std::optional<Found> look(const QString& path, int rights)
{
    const std::optional<struct stat> status = linkStatusOf(path);
    if (!status)
        return std::nullopt;
    Found found{*status, 0};
    for (const int right : {R_OK, W_OK, X_OK}) {
        if (!(rights & right) || faccessat(AT_FDCWD, QFile::encodeName(path).constData(), right, AT_EACCESS) == 0)
            continue;
        if (errno == ENOENT)
            return std::nullopt;
        if ((errno != EROFS && errno != EPERM) || !modeGrants(*status, right))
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

void name(SideFileRefusal& refusal, const Fault& fault)
{
    refusal.name(fault.path, fault.status, whatIsWrong(fault, userName(geteuid())));
}

// The command of the owner's rights that the fault needs.
void addOwnersRights(FileMend& mend, const Fault& fault)
{
    mend.add(commandChanging(fault.path, fault.status, {QStringLiteral("chmod u+") + rightsLetters(fault.needed)}),
             fault.status.st_uid);
}

// What stands under the name of a file of the database where a regular file should, which no
// client opens (SqliteSideFileOpening, SqliteWriterQueue): a symbolic link, a FIFO, a device, a
// folder, and beside the database a file of several names (a hard link: another file's, which a
// client would write into); empty for a regular file, of one name beside the database.
QString notAFileOfTheDatabase(const QString& path, const struct stat& status, bool besideTheDatabase)
{
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("is a symbolic link to %1, which the clients of the database never follow")
            .arg(escapedName(QFileInfo(path).symLinkTarget()));
    if (S_ISREG(status.st_mode) && besideTheDatabase && status.st_nlink > 1)
        return QStringLiteral("is a file of %1 names (hard links), not a file of the database's alone")
            .arg(status.st_nlink);
    const QString kind = S_ISREG(status.st_mode)    ? QString()
                         : S_ISFIFO(status.st_mode) ? QStringLiteral("a FIFO (a named pipe)")
                         : S_ISCHR(status.st_mode)  ? QStringLiteral("a character device")
                         : S_ISBLK(status.st_mode)  ? QStringLiteral("a block device")
                         : S_ISDIR(status.st_mode)  ? QStringLiteral("a folder")
                                                    : QStringLiteral("a socket");
    return kind.isEmpty() ? kind : QStringLiteral("is %1, not a file of the database's").arg(kind);
}

// Why the program may give no command that changes the folder or shares the database's files
// through its group, which would let the group into more than the database: the folder holds more
// than the database and the files beside it (a home, /tmp, a folder of other work; also a name
// that another user put there, which a pattern of names would catch), or this process cannot
// list it. Empty where it may.
QString whyNoFolderCommand(const QString& folder, const QString& databasePath)
{
    const QString database = QFileInfo(databasePath).fileName();
    const QByteArray queueDraft = QFile::encodeName(QFileInfo(SqliteSideFiles::queueDraftOf(databasePath)).fileName());
    const QByteArray queue = QFile::encodeName(QFileInfo(SqliteSideFiles::queueOf(databasePath)).fileName());
    QList<QByteArray> beside;
    for (const char* ending : {"", "-wal", "-shm", "-journal"})
        beside << QFile::encodeName(database) + ending;
    const auto isTheDatabases = [&](const QByteArray& name) {
        return beside.contains(name) || name == queue
               || (name.startsWith(queue + '.') && name.size() == queueDraft.size());
    };
    DIR* const listing = opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return QStringLiteral("%1 may not list the folder, so that it is not known to hold nothing but the "
                              "database's files")
            .arg(userName(geteuid()));
    QByteArray other;
    while (const dirent* entry = readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != ".." && !isTheDatabases(name)) {
            other = name;
            break;
        }
    }
    closedir(listing);
    if (other.isEmpty())
        return {};
    return QStringLiteral("the folder holds more than the database's files (%1 among them)").arg(escapedText(other));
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

// The refusal of a folder on the way to the database that this process may not enter. Nothing of
// the folder can be seen from outside, whether it holds nothing but the database's files neither:
// it gives no command. Where the folder is the database's, of a group that the users may share
// files through, she is let in as a member of that group.
QString notEnteredRefusal(const Fault& notEntered, const QString& databasePath)
{
    SideFileRefusal refusal;
    name(refusal, notEntered);
    QString why = QStringLiteral("%1 cannot see what the folder holds").arg(userName(geteuid()));
    if (notEntered.path == QFileInfo(databasePath).absolutePath()) {
        if (const std::optional<GroupSharing> sharing = GroupSharing::ofFolder(notEntered.status, &why)) {
            refusal.note(sharing->outsider());
            if (!sharing->outsider().isEmpty())
                return refusal.text();
        }
    }
    refusal.withhold(why, GroupSharing::keepInAFolderOfItsOwn());
    return refusal.text();
}

// The faults of the files and the folder, where no link or other file stands in their place: of
// each file that exists, the rights that this process lacks (or its owner's right to write, of
// the database file), and of the folder, where a file that the clients make is missing, the right
// to make it.
QList<Fault> faultsOf(const QString& databasePath, const QStringList& madeBeside, const QString& journal,
                      const QString& folder, const Found& folderFound)
{
    QList<Fault> faults;
    bool missing = false;
    if (const std::optional<Found> found = look(databasePath, kFileRights)) {
        if (found->lacking || !(found->status.st_mode & S_IWUSR))
            faults << Fault{databasePath, found->status, kFileRights, found->lacking};
    } else {
        missing = true;
    }
    for (const QString& file : madeBeside + QStringList{journal}) {
        const std::optional<Found> found = look(file, kFileRights);
        if (!found)
            missing = missing || file != journal;
        else if (found->lacking)
            faults << Fault{file, found->status, kFileRights, found->lacking};
    }
    if (missing && folderFound.lacking)
        faults << Fault{folder, folderFound.status, kMakingRights, folderFound.lacking};
    return faults;
}

// The faults named in the refusal, with the commands that mend them: the owner's rights where they
// mend it, else the sharing of the files through the folder's group, its folder then sharing it
// too. Where the program may give no such command, the refusal says why and gives none.
void addFaults(SideFileRefusal& refusal, const QList<Fault>& faults, const QString& folder,
               const struct stat& folderStatus, const QString& noFolderCommand)
{
    bool throughGroup = false;
    for (const Fault& fault : faults) {
        name(refusal, fault);
        if (!fault.isOwners())
            throughGroup = true;
        else if (fault.path == folder && !noFolderCommand.isEmpty())
            refusal.withhold(noFolderCommand, GroupSharing::keepInAFolderOfItsOwn());
        else
            addOwnersRights(refusal.mend(), fault);
    }
    if (!throughGroup)
        return;
    QString why;
    const std::optional<GroupSharing> sharing = GroupSharing::ofFolder(folderStatus, &why);
    if (!sharing || !noFolderCommand.isEmpty()) {
        refusal.withhold(sharing ? noFolderCommand : why, GroupSharing::keepInAFolderOfItsOwn());
        return;
    }
    refusal.note(sharing->outsider());
    for (const Fault& fault : faults) {
        if (!fault.isOwners() && fault.path != folder)
            sharing->share(refusal.mend(), fault.path, fault.status, fault.needed);
    }
    sharing->shareFolder(refusal.mend(), folder, folderStatus);
}

} // namespace

QString SqliteSideFiles::queueOf(const QString& databasePath)
{
    return databasePath + QStringLiteral("-writers");
}

QString SqliteSideFiles::queueDraftOf(const QString& databasePath)
{
    return queueOf(databasePath) + QStringLiteral(".XXXXXX");
}

QString SqliteSideFiles::problem(const QString& databasePath)
{
    if (!SqliteFile::isNamedFile(databasePath))
        return {};
    const QString folder = QFileInfo(databasePath).absolutePath();
    if (!statusOf(databasePath) && errno == EACCES) {
        const std::optional<Fault> notEntered = folderNotEntered(databasePath);
        return notEntered ? notEnteredRefusal(*notEntered, databasePath) : QString();
    }
    const std::optional<Found> folderFound = look(folder, kMakingRights);
    if (!folderFound)
        return {};
    const QStringList madeBeside{databasePath + QStringLiteral("-wal"), databasePath + QStringLiteral("-shm"),
                                 queueOf(databasePath)};
    // SQLite's rollback journal, which a client that stopped in the middle of a write in another
    // journal mode leaves for the next to read back: there only then.
    const QString journal = databasePath + QStringLiteral("-journal");
    const QStringList files = QStringList{databasePath} + madeBeside + QStringList{journal};

    SideFileRefusal refusal;
    // The database file's other names are SqliteFile::secondName's.
    for (const QString& file : files) {
        const std::optional<struct stat> entry = linkStatusOf(file);
        if (const QString what = entry ? notAFileOfTheDatabase(file, *entry, file != databasePath) : QString();
            !what.isEmpty())
            refusal.name(file, *entry, what);
    }
    if (!refusal.isEmpty()) {
        refusal.withhold(QStringLiteral("no client of the database opens them, and nothing may act through them"),
                         QStringLiteral("an administrator must find out who made them, and remove them"));
        return refusal.text();
    }
    const QList<Fault> faults = faultsOf(databasePath, madeBeside, journal, folder, *folderFound);
    const std::optional<MountPoint> mount = faults.isEmpty() ? std::nullopt : mountOf(folder, mountPoints());
    if (mount && mount->modesComeFromOptions())
        refusal.withhold(QStringLiteral("the file system %1 gives every file the owner, group and mode that the "
                                        "options of its mount set, which no chmod or chgrp changes")
                             .arg(mount->describedByModes()),
                         QStringLiteral("an administrator must mount it with options that let every user of the "
                                        "database read and write its files, or keep the database on a file system "
                                        "that keeps owners and modes"));
    const QString noFolderCommand = whyNoFolderCommand(folder, databasePath);
    WriteProtection::addTo(refusal, files, folder, noFolderCommand);
    addFaults(refusal, faults, folder, folderFound->status, noFolderCommand);
    return refusal.isEmpty() ? QString() : refusal.text();
}

QString SqliteSideFiles::refusal(const QString& file, int error)
{
    return QStringLiteral("%1: %2; every user of the database must be able to read and write it")
        .arg(escapedName(file), systemErrorText(error));
}

} // namespace pelmora::db
