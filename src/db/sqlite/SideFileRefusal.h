#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace pelmora::db {

// The letters that chmod gives for rights as access() names them (R_OK, W_OK, X_OK): "rw".
QString rightsLetters(int rights);

// The shell commands of a refusal's advice, a line for each file or folder (paths quoted for the
// shell; a file or folder changed through commandChanging only), and who may run them: the owner
// of what they change (chgrp and the setgid bit need her in the group too), or else an
// administrator.
class FileMend {
public:
    // A command that changes a file or folder of the owner, which she may run, and an
    // administrator; owner 0: an administrator only. With a group, only an owner who is in it may
    // run it.
    void add(const QString& command, uid_t owner, std::optional<gid_t> ownersGroup = std::nullopt);
    bool isEmpty() const { return m_lines.isEmpty(); }
    // Whether a command names a path or a group that a message shows escaped (holdsEscapedCharacter),
    // which no command is given for.
    bool namesShownEscaped() const { return m_namesShownEscaped; }
    // Who must run the commands and the commands, one a line, joined by && so that they run as one
    // when pasted whole; empty where there is no command.
    QString text() const;

private:
    QStringList m_lines;
    std::set<uid_t> m_runners;
    bool m_namesShownEscaped = false;
};

// A refusal of the files of an SQLite database and its folder, in the words of the user who may
// not use them: each named with its owner, group and mode and what is wrong with it, then further
// facts, then the commands that mend it all in one round, or where the program gives none (also
// where a command would name what a message shows escaped), why not and what an administrator must
// do. Its parts on lines of their own, which the log joins into one.
class SideFileRefusal {
public:
    void name(const QString& path, const struct stat& status, const QString& wrong);
    // A further fact; none where it is empty.
    void note(const QString& fact);
    FileMend& mend() { return m_mend; }
    // The refusal gives no command, since none that the program may give mends it all: "the program
    // gives no command, since" the reason; an administrator must do what instead says. The first
    // reason given stands.
    void withhold(const QString& reason, const QString& instead);
    bool isEmpty() const { return m_named.isEmpty(); }
    QString text() const;

private:
    QString whoMayChange() const;

    QStringList m_named;
    QStringList m_notes;
    std::set<uid_t> m_owners;
    FileMend m_mend;
    QString m_withheld;
};

} // namespace pelmora::db
