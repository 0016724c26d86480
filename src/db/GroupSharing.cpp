/*
 * Compares the group and mode that stat reported with what a group shared by the users needs, and
 * writes the difference as chgrp and chmod command lines. The commands are collected in the
 * caller's FileMend and not run here. An object comes only from of() or ofFolderOnTheWay(), once a
 * group has passed mayShareThrough(), so the share methods do not test the group again.
 */
#include "db/GroupSharing.h"

#include "db/FileOwners.h"
#include "db/ShellWord.h"
#include "db/SideFileRefusal.h"

#include <unistd.h>

namespace pelmora::db {

namespace {

// Whether the users may share files through the group: neither the superuser's nor one account's own.
bool mayShareThrough(gid_t group)
{
    return group != 0 && !isPersonalGroup(group);
}

// The rights that the mode gives the file's group, as access() names them.
int groupRights(const struct stat& status)
{
    // S_IRWXG is 070, so the shift moves the group's three bits to where R_OK (4), W_OK (2) and
    // X_OK (1) stand: mode 0640 gives 040 >> 3 = 4, reading alone.
    return int(status.st_mode & S_IRWXG) >> 3;
}

} // namespace

std::optional<GroupSharing> GroupSharing::of(const std::optional<struct stat>& database, const struct stat& folder)
{
    // Group 0 is let past this test whatever isPersonalGroup() says of it: a folder of the
    // superuser's group may still hold a database file whose own group can be shared.
    if (folder.st_gid != 0 && isPersonalGroup(folder.st_gid))
        return std::nullopt;
    if (database && mayShareThrough(database->st_gid))
        return GroupSharing(database->st_gid);
    // Reached also where the database exists but its group cannot be shared; share() then writes
    // the chgrp that moves the file to the folder's group.
    if (mayShareThrough(folder.st_gid))
        return GroupSharing(folder.st_gid);
    return std::nullopt;
}

std::optional<GroupSharing> GroupSharing::ofFolderOnTheWay(const struct stat& folder)
{
    return mayShareThrough(folder.st_gid) ? std::optional(GroupSharing(folder.st_gid)) : std::nullopt;
}

QString GroupSharing::noGroupAdvice()
{
    return QStringLiteral("no group that the users may share holds them: the superuser's group or one user's own "
                          "is no other user's to join;\nan administrator must keep the database in a folder of a "
                          "group of its users, with the setgid bit (chmod 2770), and give the database file to "
                          "that group (chmod 660), as README's site set-up says");
}

// The chgrp goes before the chmod, so that the added rights never go to the file's old group.
// Rights that the group has beyond those asked for are left as they are.
void GroupSharing::share(FileMend& mend, const QString& path, const struct stat& status, int rights) const
{
    QStringList commands;
    if (status.st_gid != m_group)
        commands << chgrp(shellWord(path));
    // With R_OK | W_OK (6) asked for and mode 0640 (4), 6 & ~4 leaves 2: writing alone is added.
    const int lacking = rights & ~groupRights(status);
    if (lacking)
        commands << QStringLiteral("chmod g+%1 %2").arg(rightsLetters(lacking), shellWord(path));
    mend.add(commands, status.st_uid);
    joinIfOutside(mend);
}

void GroupSharing::shareFolder(FileMend& mend, const QString& folder, const struct stat& status) const
{
    QStringList commands;
    if (status.st_gid != m_group)
        commands << chgrp(shellWord(folder));
    // A folder of mode 0750 lacks W_OK alone; without the setgid bit the letter s joins it in the
    // same chmod.
    QString modes = rightsLetters((W_OK | X_OK) & ~groupRights(status));
    if (!(status.st_mode & S_ISGID))
        modes += QLatin1Char('s');
    if (!modes.isEmpty())
        commands << QStringLiteral("chmod g+%1 %2").arg(modes, shellWord(folder));
    mend.add(commands, status.st_uid);
    joinIfOutside(mend);
}

void GroupSharing::shareEveryFile(FileMend& mend, const QString& databasePath) const
{
    // The '*' stands outside the word that shellWord() makes, so that the shell expands it: the
    // pattern takes in each name that begins with the database's.
    const QString files = shellWord(databasePath) + QLatin1Char('*');
    mend.add({chgrp(files), QStringLiteral("chmod g+rw %1").arg(files)}, 0);
}

QString GroupSharing::chgrp(const QString& words) const
{
    return QStringLiteral("chgrp %1 %2").arg(shellWord(groupName(m_group)), words);
}

void GroupSharing::joinIfOutside(FileMend& mend) const
{
    if (!processHasGroup(m_group))
        mend.join(m_group);
}

} // namespace pelmora::db
