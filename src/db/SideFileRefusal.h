#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace pelmora::db {

// How a refusal of the files of an SQLite database is written: each file or folder named with its
// owner, group and mode and what is wrong with it, then the advice (none where it is empty). Its
// parts on lines of their own, which the log joins into one.
QString namedFile(const QString& path, const struct stat& status, const QString& wrong);
QString sideFileRefusal(const QStringList& namedFiles, const QString& advice);

// The letters that chmod gives for rights as access() names them (R_OK, W_OK, X_OK): "rw".
QString rightsLetters(int rights);

// The shell commands of a refusal's advice, a line for each file or folder (paths quoted for the
// shell), and who may run them.
class FileMend {
public:
    // Commands that change a file or folder of the owner, which she (or an administrator) may run;
    // owner 0: an administrator only.
    void add(const QStringList& commands, uid_t owner);
    // This process's user is to join the group, which only an administrator may let her.
    void join(gid_t group);
    // Who must run the commands and the commands, one a line, joined by && so that they run as one
    // when pasted whole; empty where there is no command.
    QString text() const;

private:
    QString whoRuns(const QString& user) const;

    QStringList m_lines;
    std::set<uid_t> m_owners;
    std::optional<gid_t> m_groupToJoin;
};

} // namespace pelmora::db
