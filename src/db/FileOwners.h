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

// The names of a file's owner and group as the system knows them (the number where it knows none).
QString userName(uid_t user);
QString groupName(gid_t group);

// A file's owner, group and mode: "owner ann, group lab, mode 0660".
QString ownershipOf(const struct stat& status);

// Whether this process has the rights of the group: its effective group or one of the others.
bool processHasGroup(gid_t group);

// Whether the group is one account's own: a group named after an account (a user-private group), or
// the primary group of one account alone. A user who joins it, or a file given to it, is let into
// that account's files.
bool isPersonalGroup(gid_t group);

} // namespace pelmora::db
