#pragma once

#include <QString>
#include <optional>
#include <sys/stat.h>

namespace pelmora::db {

// The status of the file or folder at path, its symbolic links followed; none where it cannot be
// looked at (errno says why).
std::optional<struct stat> statusOf(const QString& path);
// The status of the entry at path itself: of a symbolic link the link's own, not its target's.
std::optional<struct stat> linkStatusOf(const QString& path);

// The names of a file's owner and group as the system knows them (the number where it knows none),
// as a message shows them (escapedName).
QString userName(uid_t user);
QString groupName(gid_t group);

// A file's owner, group and mode: "owner ann, group lab, mode 0660".
QString ownershipOf(const struct stat& status);

// Whether this process has the rights of the group: its effective group or one of the others.
bool processHasGroup(gid_t group);
// Whether the account is in the group: its primary group or one that lists it. An account that
// runs a command has the rights of such a group (chgrp to it, the setgid bit of its folders).
bool accountHasGroup(uid_t account, gid_t group);

// Why the users of a site may not share files through the group, or empty where they may: it is
// an ordinary group of the system's users. Not the superuser's group, nor a group of the system
// (an id below GID_MIN of /etc/login.defs, or nobody's group, nogroup), nor a group without a
// name, nor the primary group of an account, whose every file the group's members would reach, nor
// a group whose name a message shows escaped, which a command would not show as it is: what is
// said of the group, "is the primary group of the account ann".
QString whyNoSharingGroup(gid_t group);

} // namespace pelmora::db
