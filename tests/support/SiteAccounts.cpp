/*
 * Creates a shared group and users with the system's account tools and removes them on
 * destruction. A name is recorded once its tool has succeeded, so cleanup touches what this object
 * made. An empty m_group also marks that accounts are unavailable, and addUser then returns at
 * once.
 */
#include "support/SiteAccounts.h"

#include <QProcess>
#include <QRandomGenerator>
#include <unistd.h>

namespace pelmora::test {

namespace {

bool runs(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

// The prefix joins the process id and a random number, both in base 36, to keep parallel runs
// apart. Process 1295 with random number 5 gives "ptzz005", and the group is then "ptzz005lab".
SiteAccounts::SiteAccounts()
    : m_prefix(QStringLiteral("pt%1%2")
                   .arg(getpid(), 0, 36)
                   .arg(QRandomGenerator::global()->bounded(36 * 36 * 36), 3, 36, QLatin1Char('0')))
{
    const QString group = m_prefix + QStringLiteral("lab");
    if (geteuid() == 0 && runs(QStringLiteral("groupadd"), {group}))
        m_group = group;
}

SiteAccounts::~SiteAccounts()
{
    // userdel takes a user's own group with her where the system makes groups of one user; groupdel
    // takes it where it does not.
    for (const QString& user : std::as_const(m_users)) {
        runs(QStringLiteral("userdel"), {user});
        runs(QStringLiteral("groupdel"), {user});
    }
    if (!m_group.isEmpty())
        runs(QStringLiteral("groupdel"), {m_group});
}

QString SiteAccounts::addUser(const QString& role, bool member)
{
    if (m_group.isEmpty())
        return {};
    const QString user = m_prefix + role;
    QStringList arguments{QStringLiteral("--user-group"), QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
                          QStringLiteral("/usr/sbin/nologin")};
    if (member)
        arguments << QStringLiteral("--groups") << m_group;
    // A user who could not be made is not recorded, and the caller gets an empty name.
    if (!runs(QStringLiteral("useradd"), arguments << user))
        return {};
    m_users << user;
    return user;
}

// This changes the group database; processes already running keep the groups they started with.
void SiteAccounts::joinGroup(const QString& user) const
{
    runs(QStringLiteral("gpasswd"), {QStringLiteral("--add"), user, m_group});
}

void SiteAccounts::leaveGroup(const QString& user) const
{
    runs(QStringLiteral("gpasswd"), {QStringLiteral("--delete"), user, m_group});
}

} // namespace pelmora::test
