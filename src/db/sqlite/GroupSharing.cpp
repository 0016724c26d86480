/*
 * Compares the groups and modes of a database's files and folder with what sharing through one
 * group needs, and adds a command to the mend where something is lacking. An object comes from
 * ofFolder, which first turns away a group unfit for sharing, so the other methods take m_group as
 * checked. The commands are only text here; no file is changed.
 */
#include "db/sqlite/GroupSharing.h"

#include "db/FileOwners.h"
#include "db/ShellWord.h"
#include "db/sqlite/FileCommand.h"
#include "db/sqlite/SideFileRefusal.h"

#include <unistd.h>

namespace pelmora::db {

namespace {

// The rights that the mode gives the file's group, as access() names them.
int groupRights(const struct stat& status)
{
    // The group's three bits, shifted down, have the values of R_OK, W_OK and X_OK: mode 0640
    // gives 040 >> 3 = 4, which is R_OK.
    return int(status.st_mode & S_IRWXG) >> 3;
}

} // namespace

std::optional<GroupSharing> GroupSharing::ofFolder(const struct stat& folder, QString* why)
{
    const QString notShared = whyNoSharingGroup(folder.st_gid);
    if (notShared.isEmpty())
        return GroupSharing(folder.st_gid);
    *why = QStringLiteral("the folder's group %1 %2").arg(groupName(folder.st_gid), notShared);
    return std::nullopt;
}

QString GroupSharing::keepInAFolderOfItsOwn()
{
    return QStringLiteral("an administrator must keep the database in a folder of its own, of a group of its users "
                          "with the setgid bit (chmod 2770), and give the database file to that group (chmod 660), "
                          "as README's site set-up says");
}

void GroupSharing::share(FileMend& mend, const QString& path, const struct stat& status, int rights) const
{
    QStringList changes;
    const bool regroup = status.st_gid != m_group;
    if (regroup)
        changes << QStringLiteral("chgrp -h %1").arg(shellWord(groupName(m_group)));
    // With R_OK | W_OK asked (6) and mode 0640 (4), 2 is lacking, which is W_OK.
    const int lacking = rights & ~groupRights(status);
    if (lacking)
        changes << QStringLiteral("chmod g+%1").arg(rightsLetters(lacking));
    if (!changes.isEmpty())
        mend.add(commandChanging(path, status, changes), status.st_uid,
                 regroup ? std::optional(m_group) : std::nullopt);
}

void GroupSharing::shareFolder(FileMend& mend, const QString& folder, const struct stat& status) const
{
    // Reading is not asked for: a folder of mode 0750 lacks only W_OK here.
    QString modes = rightsLetters((W_OK | X_OK) & ~groupRights(status));
    const bool setgid = !(status.st_mode & S_ISGID);
    if (setgid)
        modes += QLatin1Char('s');
    // ofFolder took the group from the folder, so no chgrp is needed. Linux's chmod drops the
    // setgid bit without an error for an unprivileged owner outside the group, so the group goes
    // along with that change.
    if (!modes.isEmpty())
        mend.add(commandChanging(folder, status, {QStringLiteral("chmod g+") + modes}), status.st_uid,
                 setgid ? std::optional(m_group) : std::nullopt);
}

QString GroupSharing::outsider() const
{
    if (processHasGroup(m_group))
        return {};
    return QStringLiteral("%1 is not in the folder's group %2, through which the users of the database share its "
                          "files: an administrator adds her to it if she is to use this database (she logs in again "
                          "then)")
        .arg(userName(geteuid()), groupName(m_group));
}

} // namespace pelmora::db
