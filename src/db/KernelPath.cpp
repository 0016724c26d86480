/*
 * Resolves a path name by name, as a walk over a queue of names still to be looked at. The
 * constructor moves m_existing down through what exists, puts the names of a link's target at the
 * front of the queue, and from the first name that lstat() cannot look at collects the remainder
 * in m_rest. followedLink() decides whether a link may be followed and reads it while m_existing
 * still names the link's folder. text() joins the two parts again.
 */
#include "db/KernelPath.h"

#include "db/DbError.h"
#include "db/FileOwners.h"
#include "db/LosslessText.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmora::db {

namespace {

// The real path of a path that exists; nothing, with errno set, otherwise.
std::optional<QByteArray> realPathOf(const QByteArray& path)
{
    // With a null buffer realpath() allocates the result itself, hence the free() once it is
    // copied.
    char* real = ::realpath(path.constData(), nullptr);
    if (!real)
        return std::nullopt;
    QByteArray result(real);
    std::free(real);
    return result;
}

// The folder that holds the entry at a real path.
QByteArray folderOf(const QByteArray& realPath)
{
    const qsizetype slash = realPath.lastIndexOf('/');
    // "/srv/db" gives "/srv"; "/srv" and "/" both give "/", so ".." at the root stays at the root,
    // as it does for the kernel.
    return slash <= 0 ? QByteArray("/") : realPath.left(slash);
}

// The target of a symbolic link as written; nothing where it cannot be read.
std::optional<QByteArray> targetOf(const QByteArray& link)
{
    // readlink() ends its result with no null byte and cuts a long target without an error, so a
    // length that fills the whole buffer is taken as possibly cut and gives nothing.
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length < 0 || length >= target.size())
        return std::nullopt;
    target.truncate(length);
    return target;
}

// A name still to be resolved, and the symbolic link whose target holds it (none for the path's own
// names): a name of a link's target that is missing makes the link one that leads to nothing.
struct PendingName {
    QByteArray name;
    QByteArray link;
    QByteArray target;
};

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

DbError refused(const QString& path, const QString& reason)
{
    return DbError(QStringLiteral("find the folder of %1").arg(escapedName(path)), reason);
}

} // namespace

QByteArray pathBelow(const QByteArray& folder, const QByteArray& name)
{
    // Only the root ends in a slash among real paths; the test keeps "/" and "srv" from becoming
    // "//srv".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

KernelPath::KernelPath(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    // m_existing starts as a real path and stays one: each step below adds a name that is no link,
    // or goes up to a parent.
    m_existing = bytes.startsWith('/') ? QByteArray("/") : realPathOf(".").value_or(QByteArray("."));
    std::deque<PendingName> pending;
    for (const QByteArray& name : bytes.split('/'))
        pending.push_back({name, {}, {}});
    int linksFollowed = 0;
    while (!pending.empty()) {
        const PendingName next = std::move(pending.front());
        pending.pop_front();
        // Empty names come from a leading, doubled or trailing slash and, like ".", lead nowhere.
        if (next.name.isEmpty() || next.name == ".")
            continue;
        // After the first name that could not be looked at nothing more is asked of the file
        // system: later names are kept as written, and ".." is refused because the folder it would
        // leave is not known.
        if (!m_rest.isEmpty()) {
            if (next.name == "..")
                throw refused(path,
                              QStringLiteral("\"..\" after %1 names no folder: %2")
                                  .arg(escapedText(pathBelow(m_existing, m_rest.join('/'))), systemErrorText(m_error)));
            m_rest << next.name;
            continue;
        }
        if (next.name == "..") {
            // Cutting off the last name gives the true parent only because m_existing holds no
            // symbolic link.
            m_existing = folderOf(m_existing);
            continue;
        }
        const QByteArray entry = pathBelow(m_existing, next.name);
        struct stat status = {};
        // lstat() looks at the link itself, where stat() would follow it before its owner is
        // checked.
        if (::lstat(entry.constData(), &status) != 0) {
            // Kept at once, since later calls may change errno.
            m_error = errno;
            // A missing name of the path's own is no error, as the file may be about to be made.
            // One that came from a link's target is refused, but only for ENOENT: with EACCES, for
            // one, it goes to the rest and error() tells why.
            if (!next.link.isEmpty() && m_error == ENOENT)
                throw refused(path, QStringLiteral("the symbolic link %1 leads to %2, which does not exist: nothing is "
                                                   "made through it; name the database file itself")
                                        .arg(escapedText(next.link), escapedText(next.target)));
            m_rest << next.name;
            continue;
        }
        if (!S_ISLNK(status.st_mode)) {
            m_existing = entry;
            continue;
        }
        // Counted over the whole path, so that links leading to each other end here: the 40th is
        // followed, the 41st refused as ELOOP.
        if (++linksFollowed > kMostLinks)
            throw refused(path, QStringLiteral("%1: %2").arg(escapedText(entry), systemErrorText(ELOOP)));
        const QByteArray target = followedLink(path, entry, status.st_uid);
        // A relative target goes on from the link's folder, which m_existing still names because
        // the link itself was not added to it.
        if (target.startsWith('/'))
            m_existing = "/";
        const QList<QByteArray> names = target.split('/');
        // Pushed last name first, so that they come off in order and before what followed the
        // link: in "/a/l/x" with l leading to "b/c", the queue becomes b, c, x.
        for (auto name = names.crbegin(); name != names.crend(); ++name)
            pending.push_front({*name, entry, target});
    }
    if (!losslessText(m_existing))
        throw refused(path, QStringLiteral("its real path %1 holds bytes that are not UTF-8 (shown as \\xNN): the "
                                           "program cannot hold it as given, and takes no other name for it")
                                .arg(escapedText(m_existing)));
}

QByteArray KernelPath::followedLink(const QString& path, const QByteArray& link, uid_t owner) const
{
    struct stat folder = {};
    // Where the folder's owner cannot be learned, only this user's own links are followed. With
    // user 1000 in a folder of user 0, links of 1000 and 0 pass and one of 1001 is refused.
    const bool folderKnown = ::stat(m_existing.constData(), &folder) == 0;
    if (owner != geteuid() && (!folderKnown || owner != folder.st_uid))
        throw refused(path,
                      QStringLiteral("the symbolic link %1 belongs to %2, neither to this user (%3) nor to the owner "
                                     "of its folder (%4): a link that another user put there is not followed")
                          .arg(escapedText(link), userName(owner), userName(geteuid()),
                               folderKnown ? userName(folder.st_uid) : QStringLiteral("unknown")));
    const std::optional<QByteArray> target = targetOf(link);
    if (!target)
        throw refused(path, QStringLiteral("%1: %2").arg(escapedText(link), systemErrorText(errno)));
    return *target;
}

QString KernelPath::text() const
{
    // "/srv" with the rest "db" and "x.sqlite" gives "/srv/db/x.sqlite".
    return QFile::decodeName(m_rest.isEmpty() ? m_existing : pathBelow(m_existing, m_rest.join('/')));
}

} // namespace pelmora::db
