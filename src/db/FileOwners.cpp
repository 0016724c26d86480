#include "db/FileOwners.h"

#include <QFile>
#include <QMutex>
#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace pelmora::db {

namespace {

// The buffer that the reentrant calls of the user and group lists fill.
constexpr std::size_t kEntryBuffer = 16384;

bool isAccountName(const char* name)
{
    std::vector<char> buffer(kEntryBuffer);
    struct passwd entry = {};
    struct passwd* found = nullptr;
    getpwnam_r(name, &entry, buffer.data(), buffer.size(), &found);
    return found != nullptr;
}

// Whether the group is the primary group of one account and of no other: a group that is the
// primary group of several (a site's "users" or "lab") is theirs in common.
bool isPrimaryGroupOfOneAccount(gid_t group)
{
    // The walk through the accounts has one position for the whole process.
    static QMutex walking;
    const QMutexLocker locked(&walking);
    std::vector<char> buffer(kEntryBuffer);
    struct passwd entry = {};
    struct passwd* found = nullptr;
    int accounts = 0;
    setpwent();
    while (accounts < 2 && getpwent_r(&entry, buffer.data(), buffer.size(), &found) == 0 && found)
        accounts += found->pw_gid == group ? 1 : 0;
    endpwent();
    return accounts == 1;
}

} // namespace

std::optional<struct stat> statusOf(const QString& path)
{
    struct stat status = {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

std::optional<struct stat> linkStatusOf(const QString& path)
{
    struct stat status = {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

QString userName(uid_t user)
{
    std::vector<char> buffer(kEntryBuffer);
    struct passwd entry = {};
    struct passwd* found = nullptr;
    getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found);
    return found ? QString::fromLocal8Bit(found->pw_name) : QString::number(user);
}

QString groupName(gid_t group)
{
    std::vector<char> buffer(kEntryBuffer);
    struct group entry = {};
    struct group* found = nullptr;
    getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found);
    return found ? QString::fromLocal8Bit(found->gr_name) : QString::number(group);
}

QString ownershipOf(const struct stat& status)
{
    return QStringLiteral("owner %1, group %2, mode %3")
        .arg(userName(status.st_uid), groupName(status.st_gid), QString::asprintf("%04o", status.st_mode & 07777));
}

bool processHasGroup(gid_t group)
{
    if (getegid() == group)
        return true;
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> groups(std::max(count, 0));
    const int listed = getgroups(int(groups.size()), groups.data());
    return listed > 0 && std::find(groups.begin(), groups.begin() + listed, group) != groups.begin() + listed;
}

bool isPersonalGroup(gid_t group)
{
    std::vector<char> buffer(kEntryBuffer);
    struct group entry = {};
    struct group* found = nullptr;
    getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found);
    return (found && isAccountName(found->gr_name)) || isPrimaryGroupOfOneAccount(group);
}

} // namespace pelmora::db
