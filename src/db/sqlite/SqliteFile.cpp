#include "db/sqlite/SqliteFile.h"

#include "db/DbError.h"
#include "db/FileOwners.h"
#include "db/KernelPath.h"
#include "db/LosslessText.h"
#include "db/ShellWord.h"
#include "db/sqlite/MountPoints.h"
#include "db/sqlite/RegularFile.h"
#include "db/sqlite/SqliteSideFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmora::db {

namespace {

// The highest folder at or above the folder whose device (as stat gives it) is the folder's: every
// other name of a file in the folder lies below it, and find -xdev, which stops where the device
// changes, reaches them all from there. The folder of the mount may lie above it: stat gives each
// btrfs subvolume a device of its own, and one mount holds the subvolumes below its own.
QString topOfFileSystem(const QString& folder)
{
    const std::optional<struct stat> own = statusOf(folder);
    if (!own)
        return folder;
    QString top = folder;
    while (!QDir(top).isRoot()) {
        const QString above = QFileInfo(top).path();
        const std::optional<struct stat> status = statusOf(above);
        if (!status || status->st_dev != own->st_dev)
            break;
        top = above;
    }
    return top;
}

// Whether the path of a file system's folder lies at or below the folder.
bool liesWithin(const QString& path, const QString& folder)
{
    return folder == QLatin1String("/") || path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Of the mounts of the holder's file system, the one that shows the most of it: a bind mount of a
// folder shows only what lies below that folder, and a search from it would miss the names
// outside. The holder where no mount shows more.
const MountPoint& widestMount(const MountPoint& holder, const QList<MountPoint>& mounts)
{
    const MountPoint* widest = &holder;
    for (const MountPoint& mount : mounts) {
        if (mount.device == holder.device && mount.root.size() < widest->root.size()
            && liesWithin(holder.root, mount.root))
            widest = &mount;
    }
    return *widest;
}

// The path of the folder (which the holder holds) as the widest mount shows it.
QString folderSeenThrough(const QString& folder, const MountPoint& holder, const MountPoint& widest)
{
    // The folder's path in its file system, then below the widest mount's point.
    const QString inside = holder.path == QLatin1String("/") ? folder : folder.mid(holder.path.size());
    const QString inFileSystem = QDir::cleanPath(holder.root + QLatin1Char('/') + inside);
    const QString belowRoot = widest.root == QLatin1String("/") ? inFileSystem : inFileSystem.mid(widest.root.size());
    return QDir::cleanPath(widest.path + QLatin1Char('/') + belowRoot);
}

// The points below the start of the mounts that show again a part of what the widest mount shows:
// find -xdev goes down into them (their device is the same), and would list each name in them a
// second time, under a path of its own; a search that leaves them out lists each name once.
QStringList secondViews(const MountPoint& widest, const QString& start, const QList<MountPoint>& mounts)
{
    QStringList views;
    for (const MountPoint& mount : mounts) {
        if (mount.device == widest.device && mount.id != widest.id && liesWithin(mount.root, widest.root)
            && mount.path != start && liesWithin(mount.path, start))
            views << mount.path;
    }
    return views;
}

// The path as a pattern of find's -path that matches it alone: its wildcards taken as they are.
QString literalPattern(const QString& path)
{
    QString pattern;
    for (const QChar c : path) {
        if (QStringLiteral("*?[]\\").contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

// The other names of a file of several names (hard links) and which one is in use, as the lines
// of a refusal say them: the name in use as the search lists it, and the search that lists every
// name once, from the top of the file system as the mount that shows the most of it shows it.
struct Names {
    QString inUse;
    QString search;
};

Names namesOf(const QString& realPath, const QList<MountPoint>& mounts)
{
    const QString folder = QFileInfo(realPath).path();
    const std::optional<MountPoint> holder = mountOf(folder, mounts);
    const MountPoint* widest = holder ? &widestMount(*holder, mounts) : nullptr;
    const QString seenFolder = widest ? folderSeenThrough(folder, *holder, *widest) : folder;
    const QString start = topOfFileSystem(seenFolder);
    QString search = QStringLiteral("find -P %1 -xdev").arg(shellWord(start));
    if (widest) {
        for (const QString& view : secondViews(*widest, start, mounts))
            search += QStringLiteral(" -path %1 -prune -o").arg(shellWord(literalPattern(view)));
    }
    search += QStringLiteral(" -samefile %1 -print").arg(shellWord(realPath));
    return {QDir(seenFolder).filePath(QFileInfo(realPath).fileName()), search};
}

bool isFolder(const QByteArray& path)
{
    const std::optional<struct stat> status = statusOf(QFile::decodeName(path));
    return status && S_ISDIR(status->st_mode);
}

// What SQLite adds to the database's path for its rollback journal, the longest name of a file that
// it keeps beside the database: it opens no database whose journal's path would be longer than its
// longest path.
constexpr qsizetype kJournalEnding = sizeof("-journal") - 1;

// The first bytes of every SQLite database file.
constexpr QByteArrayView kSqliteHeader("SQLite format 3\0", 16);

} // namespace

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
    return isNamedFile(path) ? KernelPath(path).text() : path;
}

QString SqliteFile::problem(const QString& path, const QString& initCommand)
{
    if (isInMemory(path))
        return {};
    const std::optional<struct stat> status = statusOf(path);
    if (!status)
        return errno == ENOENT || errno == ENOTDIR
                   ? QStringLiteral("database file not found: %1 (%2 creates it)").arg(escapedName(path), initCommand)
                   : QString();
    if (!S_ISREG(status->st_mode))
        return QStringLiteral("not a database file: %1").arg(escapedName(path));
    if (status->st_size == 0)
        return QStringLiteral("the database file %1 is empty (%2 creates the schema in it)")
            .arg(escapedName(path), initCommand);
    return {};
}

QString SqliteFile::unusablePath(const QString& path)
{
    if (!isNamedFile(path))
        return {};
    const QString lastName = path.section(QLatin1Char('/'), -1);
    if (lastName.isEmpty() || lastName == QLatin1String(".") || lastName == QLatin1String(".."))
        return QStringLiteral("the database path %1 names a folder, not a file: name the database file, as "
                              "sqlite:/srv/pelmora/pelmora.db")
            .arg(escapedName(path));
    std::optional<KernelPath> resolved;
    try {
        resolved.emplace(path);
    } catch (const DbError& error) {
        return error.driverText();
    }
    const QString real = resolved->text();
    const qsizetype longestPath = sqlite3_vfs_find(nullptr)->mxPathname - kJournalEnding;
    if (const qsizetype length = QFile::encodeName(real).size(); length > longestPath)
        return QStringLiteral("the database's real path %1 is %2 bytes long, and SQLite opens no database whose path "
                              "is longer than %3 bytes: keep it on a shorter path")
            .arg(escapedName(real))
            .arg(length)
            .arg(longestPath);
    const long longestName = pathconf(resolved->existing().constData(), _PC_NAME_MAX);
    if (longestName <= 0)
        return {};
    const QList<QByteArray> folders = resolved->rest().mid(0, std::max<qsizetype>(resolved->rest().size() - 1, 0));
    for (const QByteArray& folder : folders) {
        if (folder.size() > longestName)
            return QStringLiteral("the folder name %1 on the database path is %2 bytes long, and its file system "
                                  "takes names of at most %3 bytes")
                .arg(escapedText(folder))
                .arg(folder.size())
                .arg(longestName);
    }
    const QByteArray besideIt = QFile::encodeName(QFileInfo(SqliteSideFiles::queueDraftOf(real)).fileName());
    if (besideIt.size() > longestName)
        return QStringLiteral("the database file's name %1 is too long: the names of the files beside it (%2) take "
                              "%3 bytes, and its file system takes names of at most %4 bytes")
            .arg(escapedName(QFileInfo(real).fileName()), escapedText(besideIt))
            .arg(besideIt.size())
            .arg(longestName);
    return {};
}

QString SqliteFile::notADatabase(const QString& realPath)
{
    if (!isNamedFile(realPath))
        return {};
    const int file = openRegularFile(QFile::encodeName(realPath).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errno == ENXIO || errno == ELOOP ? QStringLiteral("not a database file: %1").arg(escapedName(realPath))
                                                : QString();
    char header[kSqliteHeader.size()] = {};
    const ssize_t read = ::read(file, header, sizeof header);
    ::close(file);
    // An empty file is a database still to be made; one that cannot be read, SQLite's opening names.
    if (read <= 0 || QByteArrayView(header, read) == kSqliteHeader)
        return {};
    return QStringLiteral("not an SQLite database: %1 (its first bytes are not SQLite's; no file is made beside it)")
        .arg(escapedName(realPath));
}

QString SqliteFile::secondName(const QString& realPath)
{
    const std::optional<struct stat> status = isNamedFile(realPath) ? statusOf(realPath) : std::nullopt;
    if (!status || !S_ISREG(status->st_mode))
        return {};
    const struct stat& file = *status;
    // A mount of the file elsewhere is a mount of its file system's device, as the mount that holds
    // the file is.
    const QList<MountPoint> mounts = mountPoints();
    const std::optional<MountPoint> holder = mountOf(realPath, mounts);
    const auto isThisFile = [&file, &holder](const MountPoint& mount) {
        const std::optional<struct stat> mounted =
            holder && mount.device == holder->device ? statusOf(mount.path) : std::nullopt;
        return mounted && mounted->st_dev == file.st_dev && mounted->st_ino == file.st_ino;
    };
    const auto mounted = std::find_if(mounts.begin(), mounts.end(), isThisFile);
    // Lines of their own for a box; the log joins them. A path is shown as a message shows a name
    // (escapedName), and no command is given that would name one that it shows escaped.
    const QString why = QStringLiteral(", and SQLite keeps a write-ahead log beside each name:\nthe saves made under "
                                       "one name are lost under the other;\na symbolic link (ln -s) serves as a "
                                       "second name; ");
    const QString shown = escapedName(realPath);
    if (mounted != mounts.end()) {
        const QString names =
            mounted->path == realPath
                ? QStringLiteral("%1 is another name of a file, mounted here (mount --bind)").arg(shown)
                : QStringLiteral("%1 is mounted at %2 too (mount --bind)").arg(shown, escapedName(mounted->path));
        const QString command = QStringLiteral("umount ") + shellWord(mounted->path);
        return names + why + QStringLiteral("keep one name")
               + (holdsEscapedCharacter(command) ? QStringLiteral(";\nan administrator must unmount it")
                                                 : QStringLiteral(";\nan administrator must run:\n") + command);
    }
    if (file.st_nlink <= 1)
        return {};
    // Where the folder is reached through a bind mount, the search lists the name in use under its
    // path in the mount that shows the most: removing every name listed but the path opened would
    // remove the database's last name.
    const Names names = namesOf(realPath, mounts);
    QString keep = QStringLiteral("keep the name in use, %1").arg(escapedName(names.inUse));
    if (names.inUse != realPath)
        keep += QStringLiteral(" (reached here as %1 through a mount of its folder)").arg(shown);
    const QString text = QStringLiteral("%1 has %2 names (hard links)").arg(shown, QString::number(file.st_nlink)) + why
                         + keep + QStringLiteral(", and remove the others");
    if (holdsEscapedCharacter(names.search))
        return text;
    return text + QStringLiteral(", which this lists, each once:\n") + names.search;
}

QList<MadeEntry> SqliteFile::createOwnerOnly(const QString& path)
{
    if (isInMemory(path))
        return {};
    const KernelPath resolved(path);
    if (resolved.rest().isEmpty())
        return {};
    if (resolved.error() != ENOENT)
        throw DbError(QStringLiteral("create database file %1").arg(escapedName(path)),
                      systemErrorText(resolved.error()));
    // The folders that are missing, outermost first, below the real folder that the path leads to.
    QList<MadeEntry> made;
    QByteArray below = resolved.existing();
    for (const QByteArray& folder : resolved.rest().first(resolved.rest().size() - 1)) {
        below = pathBelow(below, folder);
        if (::mkdir(below.constData(), S_IRWXU) == 0) {
            if (const std::optional<MadeEntry> entry = MadeEntry::of(below))
                made << *entry;
            continue;
        }
        const int error = errno;
        // Another client starting at the same moment may have made it.
        if (error != EEXIST || !isFolder(below)) {
            removeMade(made);
            throw DbError(QStringLiteral("create database folder"),
                          QStringLiteral("cannot create %1: %2").arg(escapedText(below), systemErrorText(error)));
        }
    }
    below = pathBelow(below, resolved.rest().constLast());
    const int file = ::open(below.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file >= 0) {
        if (const std::optional<MadeEntry> entry = MadeEntry::of(below, file))
            made << *entry;
        ::close(file);
        return made;
    }
    const int error = errno;
    removeMade(made);
    // Another client may have made it, in its folders if they were just made too; a symbolic link
    // to no file is no database file.
    if (error != EEXIST || !QFileInfo::exists(QFile::decodeName(below)))
        throw DbError(QStringLiteral("create database file %1").arg(escapedName(path)), systemErrorText(error));
    return {};
}

void SqliteFile::removeMade(const QList<MadeEntry>& made)
{
    for (auto entry = made.crbegin(); entry != made.crend(); ++entry)
        entry->remove();
}

} // namespace pelmora::db
