#include "db/FileOwners.h"

#include "db/LosslessText.h"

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

// The group's name as the system knows it; none where it knows none.
std::optional<QByteArray> nameOfGroup(gid_t group)
{
    std::vector<char> buffer(kEntryBuffer);
    struct group entry = {};
    struct group* found = nullptr;
    getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found);
    return found ? std::optional(QByteArray(found->gr_name)) : std::nullopt;
}

// The account's name and primary group; none where the system knows no such account.
std::optional<std::pair<QByteArray, gid_t>> accountOf(uid_t account)
{
    std::vector<char> buffer(kEntryBuffer);
    struct passwd entry = {};
    struct passwd* found = nullptr;
    getpwuid_r(account, &entry, buffer.data(), buffer.size(), &found);
    return found ? std::optional(std::pair(QByteArray(found->pw_name), found->pw_gid)) : std::nullopt;
}

// The name of an account whose primary group the group is, as a message shows it; none where it is
// no account's.
std::optional<QString> accountOfPrimaryGroup(gid_t group)
{
    // The walk through the accounts has one position for the whole process.
    static QMutex walking;
    const QMutexLocker locked(&walking);
    std::vector<char> buffer(kEntryBuffer);
    struct passwd entry = {};
    struct passwd* found = nullptr;
    std::optional<QString> account;
    setpwent();
    while (!account && getpwent_r(&entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        if (found->pw_gid == group)
            account = escapedText(QByteArray(found->pw_name));
    }
    endpwent();
    return account;
}

// The first group id of the system's users (GID_MIN of /etc/login.defs, 1000 where it names none):
// the groups below it are the system's own.
gid_t firstUsersGroup()
{
    static const gid_t first = [] {
        QFile definitions(QStringLiteral("/etc/login.defs"));
        if (definitions.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : definitions.readAll().split('\n')) {
                const QList<QByteArray> words = line.simplified().split(' ');
                bool read = false;
                const uint value = words.size() == 2 && words[0] == "GID_MIN" ? words[1].toUInt(&read) : 0;
                if (read)
                    return gid_t(value);
            }
        }
        return gid_t(1000);
    }();
    return first;
}

// The group that the kernel gives files whose group it cannot name (nobody's: Debian's nogroup).
gid_t overflowGroup()
{
    static const gid_t overflow = [] {
        QFile setting(QStringLiteral("/proc/sys/kernel/overflowgid"));
        bool read = false;
        const uint value = setting.open(QIODevice::ReadOnly) ? setting.readAll().trimmed().toUInt(&read) : 0;
        return read ? gid_t(value) : gid_t(65534);
    }();
    return overflow;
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
    const auto account = accountOf(user);
    return account ? escapedText(account->first) : QString::number(user);
}

QString groupName(gid_t group)
{
    const std::optional<QByteArray> name = nameOfGroup(group);
    return name ? escapedText(*name) : QString::number(group);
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

bool accountHasGroup(uid_t account, gid_t group)
{
    const auto found = accountOf(account);
    if (!found)
        return false;
    int count = 64;
    std::vector<gid_t> groups(count);
    while (getgrouplist(found->first.constData(), found->second, groups.data(), &count) < 0)
        groups.resize(count);
    return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

QString whyNoSharingGroup(gid_t group)
{
    if (group == 0)
        return QStringLiteral("is the superuser's group");
    if (group < firstUsersGroup())
        return QStringLiteral("is a group of the system (its id %1 is below GID_MIN %2 of /etc/login.defs)")
            .arg(group)
            .arg(firstUsersGroup());
    if (group == overflowGroup())
        return QStringLiteral("is nobody's group");
    const std::optional<QByteArray> name = nameOfGroup(group);
    if (!name)
        return QStringLiteral("has no name");
    if (losslessText(*name) != escapedText(*name))
        return QStringLiteral("has a name that holds a character shown escaped, which no command may name");
    if (const std::optional<QString> account = accountOfPrimaryGroup(group))
        return QStringLiteral("is the primary group of the account %1").arg(*account);
    return {};
}

} // namespace pelmora::db
