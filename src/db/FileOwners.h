#pragma once

#include <QString>
#include <sys/stat.h>

namespace pelmora::db {

// The names of a file's owner and group as the system knows them (the number where it knows none).
QString userName(uid_t user);
QString groupName(gid_t group);

// A file's owner, group and mode: "owner ann, group lab, mode 0660".
QString ownershipOf(const struct stat& status);

// Whether this process has the rights of the group: its effective group or one of the others.
bool processHasGroup(gid_t group);

} // namespace pelmora::db
