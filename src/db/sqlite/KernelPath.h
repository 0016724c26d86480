#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace pelmora::db {

// A path as the kernel resolves it: each symbolic link and each ".." in the order written, ".." the
// parent of the folder that the part before it resolves to, never the name before it struck off as
// text (which a symbolic link there would make another folder).
class KernelPath {
public:
    // Resolves the path (a relative one from the working folder). Throws DbError where ".." follows
    // a part that is not there or cannot be looked at, which names no folder, and where the path as
    // resolved holds bytes that are not UTF-8 (a symbolic link's target), which the program cannot
    // hold as text.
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
    QByteArray m_existing;
    QList<QByteArray> m_rest;
    int m_error = 0;
};

// The name below the folder.
QByteArray pathBelow(const QByteArray& folder, const QByteArray& name);

} // namespace pelmora::db
