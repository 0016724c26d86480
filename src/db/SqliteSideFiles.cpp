#include "db/SqliteSideFiles.h"

#include "db/FileOwners.h"
#include "db/ShellWord.h"
#include "db/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <set>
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
    gid_t group = 0; // the group that every user of the database shares it through
};

std::optional<struct stat> statusOf(const QString& path)
{
    struct stat status = {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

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

QString lettersOf(int rights)
{
    QString letters;
    if (rights & R_OK)
        letters += QLatin1Char('r');
    if (rights & W_OK)
        letters += QLatin1Char('w');
    if (rights & X_OK)
        letters += QLatin1Char('x');
    return letters;
}

// The rights that the mode gives the file's group.
int groupRights(const struct stat& status)
{
    return int(status.st_mode & S_IRWXG) >> 3;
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

// The shell commands that give every user of the database what it needs of its files, and who
// may run them.
class Mend {
public:
    // The commands that let this process use the file or folder as the database needs it: its
    // owner's rights where it is the owner's (or where its owner may not write it), else the group
    // of the database with the rights it needs, and this process's user in that group. giveGroup:
    // the folder gives its group to the files made in it (the setgid bit).
    void add(const Fault& fault, bool giveGroup = false)
    {
        const QString path = shellWord(fault.path);
        const bool asOwner = fault.needed && (fault.lacking == 0 || fault.status.st_uid == geteuid());
        const bool throughGroup = fault.needed && !asOwner;
        QStringList commands;
        if ((throughGroup || giveGroup) && fault.status.st_gid != fault.group)
            commands << QStringLiteral("chgrp %1 %2").arg(shellWord(groupName(fault.group)), path);
        QStringList modes;
        if (asOwner)
            modes << QStringLiteral("u+") + lettersOf(fault.needed);
        QString groupModes;
        if (throughGroup && (groupRights(fault.status) & fault.needed) != fault.needed)
            groupModes = lettersOf(fault.needed);
        if (giveGroup)
            groupModes += QLatin1Char('s');
        if (!groupModes.isEmpty())
            modes << QStringLiteral("g+") + groupModes;
        if (!modes.isEmpty())
            commands << QStringLiteral("chmod %1 %2").arg(modes.join(QLatin1Char(',')), path);
        if (throughGroup && !processHasGroup(fault.group))
            m_groupToJoin = fault.group;
        if (commands.isEmpty())
            return;
        m_lines << commands.join(QStringLiteral(" && "));
        m_owners.insert(fault.status.st_uid);
    }

    bool isEmpty() const { return m_lines.isEmpty() && !m_groupToJoin; }

    // "an administrator must run:" and the commands, one a line, joined by && so that they run
    // as one when pasted whole.
    QString text(const QString& user) const
    {
        QStringList lines = m_lines;
        if (m_groupToJoin)
            lines << QStringLiteral("usermod -a -G %1 %2").arg(shellWord(groupName(*m_groupToJoin)), shellWord(user));
        QString text = whoRuns() + QLatin1Char('\n') + lines.join(QStringLiteral(" &&\n"));
        if (m_groupToJoin)
            text += QStringLiteral(";\nthen %1 must log in again").arg(user);
        return text;
    }

private:
    // The files' owner (or the superuser) may change their group and mode; only an administrator
    // adds a user to a group.
    QString whoRuns() const
    {
        const uid_t me = geteuid();
        if (!m_groupToJoin && (me == 0 || m_owners == std::set<uid_t>{me}))
            return QStringLiteral("run:");
        if (!m_groupToJoin && m_owners.size() == 1 && *m_owners.begin() != 0)
            return QStringLiteral("their owner %1 or an administrator must run:").arg(userName(*m_owners.begin()));
        return QStringLiteral("an administrator must run:");
    }

    QStringList m_lines;
    std::set<uid_t> m_owners;
    std::optional<gid_t> m_groupToJoin;
};

QString refusalOf(const QList<Fault>& faults, const Mend& mend)
{
    const QString user = userName(geteuid());
    QStringList named;
    for (const Fault& fault : faults)
        named << QStringLiteral("%1 (%2) %3").arg(fault.path, ownershipOf(fault.status), whatIsWrong(fault, user));
    QString text = QStringLiteral("every user of the database must be able to read and write its files and make "
                                  "them in its folder:\n")
                   + named.join(QStringLiteral(",\n"));
    if (!mend.isEmpty())
        text += QStringLiteral(";\n") + mend.text(user);
    return text;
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
            return Fault{folder, found->status, kEntering, kEntering, found->status.st_gid};
    }
    return std::nullopt;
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
        if (!notEntered)
            return {};
        Mend mend;
        mend.add(*notEntered);
        return refusalOf({*notEntered}, mend);
    }
    const std::optional<Found> folderFound = look(folder, kMakingRights);
    if (!folderFound)
        return {};
    const struct stat& folderStatus = folderFound->status;
    // The group that the users share the database through: the database file's, or the folder's
    // while SQLite is still to make the file.
    const gid_t group = database ? database->st_gid : folderStatus.st_gid;

    QList<Fault> faults;
    Mend mend;
    bool missing = false;
    bool wrongGroup = false;
    if (const std::optional<Found> found = look(databasePath, kFileRights)) {
        if (found->lacking || !(found->status.st_mode & S_IWUSR))
            faults << Fault{databasePath, found->status, kFileRights, found->lacking, group};
    } else {
        missing = true;
    }
    for (const QString& file :
         {databasePath + QStringLiteral("-wal"), databasePath + QStringLiteral("-shm"), queueOf(databasePath)}) {
        const std::optional<Found> found = look(file, kFileRights);
        if (!found) {
            missing = true;
        } else if (found->lacking) {
            faults << Fault{file, found->status, kFileRights, found->lacking, group};
            wrongGroup = wrongGroup || found->status.st_gid != group;
        }
    }
    for (const Fault& fault : std::as_const(faults))
        mend.add(fault);
    // The folder takes the files' group where one was made with another, and lets them be made.
    const Fault folderFault{folder, folderStatus, kMakingRights, missing ? folderFound->lacking : 0, group};
    const bool givesGroup = (folderStatus.st_mode & S_ISGID) && folderStatus.st_gid == group;
    if (folderFault.lacking) {
        faults << folderFault;
        mend.add(folderFault, wrongGroup && !givesGroup);
    } else if (wrongGroup && !givesGroup) {
        mend.add(Fault{folder, folderStatus, 0, 0, group}, true);
    }
    return faults.isEmpty() ? QString() : refusalOf(faults, mend);
}

QString SqliteSideFiles::refusal(const QString& file, int error)
{
    return QStringLiteral("%1: %2; every user of the database must be able to read and write it")
        .arg(file, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace pelmora::db
