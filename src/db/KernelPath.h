#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <sys/types.h>

namespace pelmora::db {

// A path as the kernel resolves it: each symbolic link and each ".." in the order written, ".." the
// parent of the folder that the part before it resolves to, never the name before it struck off as
// text (which a symbolic link there would make another folder).
//
// A symbolic link is followed only where it belongs to this process's user or to the owner of the
// folder that holds it: the rule that the kernel applies to links in shared folders with the sticky
// bit (fs.protected_symlinks), here in every folder. A link that another user who may write the
// folder put there could lead anywhere, to another program's files too; a second name that the
// folder's owner (the site's administrator) made is followed.
class KernelPath {
public:
    // Resolves the path (a relative one from the working folder). Throws DbError, saying why in
    // one line: where a symbolic link on the way belongs to another user than this one and the
    // folder's owner, naming it and its owner; where a link leads to nothing (its target, or a
    // folder on the way to it, does not exist), naming it, since nothing is made through it; where
    // ".." follows a part that is not there or cannot be looked at, which names no folder; and
    // where the path as resolved holds bytes that are not UTF-8 (a symbolic link's target), which
    // the program cannot hold as text.
    explicit KernelPath(const QString& path);

    // The real path of the longest leading part that exists and could be looked at.
    const QByteArray& existing() const { return m_existing; }
    // The names below it as written, "." left out; none where the whole path exists.
    const QList<QByteArray>& rest() const { return m_rest; }
    // Why the first of the rest is not there: ENOENT where it does not exist, else why it could not
    // be looked at (EACCES, ENOTDIR, ...); 0 without a rest.
    int error() const { return m_error; }
    // The whole path as resolved: the existing part's real path and the rest below it.
    QString text() const;

private:
    // The link at the path, in the folder that existing() names, where it may be followed: its
    // target as written. Throws DbError where another user's link may not be.
    QByteArray followedLink(const QString& path, const QByteArray& link, uid_t owner) const;

    QByteArray m_existing;
    QList<QByteArray> m_rest;
    int m_error = 0;
};

// The name below the folder.
QByteArray pathBelow(const QByteArray& folder, const QByteArray& name);

} // namespace pelmora::db
