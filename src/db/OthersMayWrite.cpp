#include "db/OthersMayWrite.h"

#include "db/DbError.h"
#include "db/FileOwners.h"
#include "db/LosslessText.h"
#include "db/ShellWord.h"
#include "db/UrlPassword.h"

#include <QFile>
#include <QList>
#include <cerrno>
#include <climits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pelmora::db {

namespace {

bool writableByGroupOrOthers(mode_t mode)
{
    return (mode & (S_IWGRP | S_IWOTH)) != 0;
}

QString modeText(mode_t mode)
{
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The real path of the open file as the kernel gives it; none where it gives none.
std::optional<QByteArray> realPathOf(int descriptor)
{
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(descriptor);
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size() || !target.startsWith('/'))
        return std::nullopt;
    target.truncate(length);
    return target;
}

// The folder that holds the path: "/a/b" of "/a/b/c", "/" of "/a".
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// A path as a message shows it: its control characters and the bytes that are not UTF-8 escaped,
// and what may be a password in it left out.
QString shown(const QByteArray& path)
{
    return textWithoutPassword(escapedText(path));
}

// The owner and root, who alone may write a file or folder that is taken: "ann and root", "root".
QString ownerAndRoot(uid_t owner)
{
    return owner == 0 ? QStringLiteral("root") : userName(owner) + QStringLiteral(" and root");
}

// Those who may change the modes of what the owner owns: "ann or root", "root".
QString ownerOrRoot(uid_t owner)
{
    return owner == 0 ? QStringLiteral("root") : userName(owner) + QStringLiteral(" or root");
}

// The chmod that takes the write of group and others from a file or folder, where the message shows
// its path as it is.
QString mending(uid_t owner, const QByteArray& path)
{
    if (shown(path) != QFile::decodeName(path))
        return QStringLiteral("%1 mends it with chmod go-w (its name is not written out here, as a message does not "
                              "show it as it is)")
            .arg(ownerOrRoot(owner));
    return QStringLiteral("%1 mends it with: chmod go-w %2")
        .arg(ownerOrRoot(owner), shellWord(QFile::decodeName(path)));
}

} // namespace

QString othersMayWrite(int descriptor, const QString& within)
{
    struct stat file = {};
    if (::fstat(descriptor, &file) != 0)
        return QStringLiteral("is not taken: it cannot be looked at (%1)").arg(systemErrorText(errno));
    const std::optional<QByteArray> real = realPathOf(descriptor);
    if (!real)
        return QStringLiteral("is not taken: the system does not tell its real path (/proc/self/fd)");
    if (writableByGroupOrOthers(file.st_mode))
        return QStringLiteral("is not taken: users other than %1 may write it (owner %2, mode %3); %4")
            .arg(ownerAndRoot(file.st_uid), userName(file.st_uid), modeText(file.st_mode), mending(file.st_uid, *real));

    QList<std::pair<QByteArray, struct stat>> folders; // from the one that holds it up to the root
    for (QByteArray folder = *real; folder != "/";) {
        folder = folderOf(folder);
        struct stat status = {};
        if (::stat(folder.constData(), &status) != 0)
            return QStringLiteral("is not taken: the folder %1 that holds it cannot be looked at (%2)")
                .arg(shown(folder), systemErrorText(errno));
        folders.append({folder, status});
    }
    // How many folders, from the one that holds it up, are held as the file is: those up to
    // `within`, where it lies within it.
    qsizetype lookedInByName = 0;
    if (const std::optional<struct stat> top = within.isEmpty() ? std::nullopt : statusOf(within)) {
        for (qsizetype i = 0; i < folders.size() && !lookedInByName; ++i) {
            if (sameFile(folders[i].second, *top))
                lookedInByName = i + 1;
        }
    }
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const auto& [path, status] = folders[i];
        if (status.st_uid != 0 && status.st_uid != file.st_uid)
            return QStringLiteral(
                       "is not taken: the folder %1 that holds it belongs to %2, who may put another file in "
                       "its place; keep it in folders that belong to %3")
                .arg(shown(path), userName(status.st_uid), ownerOrRoot(file.st_uid));
        const bool sticky = (status.st_mode & S_ISVTX) != 0;
        if (!writableByGroupOrOthers(status.st_mode) || (sticky && i >= lookedInByName))
            continue;
        const QString how = sticky ? QStringLiteral(", sticky, but they may add files that are looked for there")
                                   : QStringLiteral(", not sticky");
        return QStringLiteral("is not taken: users other than %1 may write the folder %2 that holds it (owner %3, "
                              "mode %4%5); %6")
            .arg(ownerAndRoot(file.st_uid), shown(path), userName(status.st_uid), modeText(status.st_mode), how,
                 mending(status.st_uid, path));
    }
    return {};
}

} // namespace pelmora::db
