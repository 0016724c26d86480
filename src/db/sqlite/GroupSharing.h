#pragma once

#include <QString>
#include <optional>
#include <sys/stat.h>

namespace pelmora::db {

class FileMend;

// The files of an SQLite database shared through the group of its folder, which every user of the
// database is in: each file the group's and readable and writable by it, the folder with the
// rights to make files and the setgid bit, so that the files made next are the group's too. The
// program gives the commands only where they let no one into more than the database: the folder
// holds nothing but the database's files (SqliteSideFiles), and its group is an ordinary group of
// the users, never the superuser's, a group of the system, nor the primary group of an account,
// whose every file its members would reach (whyNoSharingGroup).
class GroupSharing {
public:
    // The sharing through the folder's group; none, with why set, where its group is none that
    // the users may share files through.
    static std::optional<GroupSharing> ofFolder(const struct stat& folder, QString* why);
    // What an administrator must do where the program gives no command that shares the files.
    static QString keepInAFolderOfItsOwn();

    // The commands that give the group what it needs of the file: its group and, of rights
    // (access()'s R_OK, W_OK, X_OK), those that the group lacks.
    void share(FileMend& mend, const QString& path, const struct stat& status, int rights) const;
    // The same for the folder that the database's files are made in, with the setgid bit.
    void shareFolder(FileMend& mend, const QString& folder, const struct stat& status) const;
    // A fact of the refusal where this process's user is not in the group, which only an
    // administrator may let her into (she logs in again then); empty where she is in it.
    QString outsider() const;

private:
    explicit GroupSharing(gid_t group) : m_group(group) {}

    gid_t m_group;
};

} // namespace pelmora::db
