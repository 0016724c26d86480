#pragma once

#include <QString>
#include <optional>
#include <sys/stat.h>

namespace pelmora::db {

class FileMend;

// The files of an SQLite database shared through one group that every user of the database is in:
// each file the group's and readable and writable by it, its folder the group's with the rights to
// make files and the setgid bit, so that the files made next are the group's too. Never through
// the superuser's group nor through one account's own, which would let the users into the files
// of the superuser or of that account.
class GroupSharing {
public:
    // The group that the users share the database through: the database file's (where it has
    // one), else its folder's, where the users may share it. None where the folder is of one
    // account's own group: that account's folder (a home), which no other user is let into.
    static std::optional<GroupSharing> of(const std::optional<struct stat>& database, const struct stat& folder);
    // The group of a folder on the way to the database, where the users may share it.
    static std::optional<GroupSharing> ofFolderOnTheWay(const struct stat& folder);
    // The advice where no group may share the database's files.
    static QString noGroupAdvice();

    // The commands that give the group what it needs of the file or folder: its group and, of
    // rights (access()'s R_OK, W_OK, X_OK), those that the group lacks; and this process's user
    // the group.
    void share(FileMend& mend, const QString& path, const struct stat& status, int rights) const;
    // The same for the folder that the database's files are made in.
    void shareFolder(FileMend& mend, const QString& folder, const struct stat& status) const;
    // The commands that give the group every file of the database, those that this process cannot
    // see too, by their names' pattern: an administrator's, since whose they are is not known.
    void shareEveryFile(FileMend& mend, const QString& databasePath) const;

private:
    explicit GroupSharing(gid_t group) : m_group(group) {}

    QString chgrp(const QString& words) const;
    void joinIfOutside(FileMend& mend) const;

    gid_t m_group;
};

} // namespace pelmora::db
