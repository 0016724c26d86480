#include "db/SideFileRefusal.h"

#include "db/FileOwners.h"
#include "db/ShellWord.h"

#include <unistd.h>

namespace pelmora::db {

QString namedFile(const QString& path, const struct stat& status, const QString& wrong)
{
    return QStringLiteral("%1 (%2) %3").arg(path, ownershipOf(status), wrong);
}

QString sideFileRefusal(const QStringList& namedFiles, const QString& advice)
{
    QString text = QStringLiteral("every user of the database must be able to read and write its files and make "
                                  "them in its folder:\n")
                   + namedFiles.join(QStringLiteral(",\n"));
    if (!advice.isEmpty())
        text += QStringLiteral(";\n") + advice;
    return text;
}

QString rightsLetters(int rights)
{
    QString letters;
    if (rights & R_OK)
        letters += QLatin1Char('r');
    if (rights & W_OK)
        letters += QLatin1Char('w');
    if (rights & X_OK)
        letters += QLatin1Char('x');
    return letters;
}

void FileMend::add(const QStringList& commands, uid_t owner)
{
    if (commands.isEmpty())
        return;
    m_lines << commands.join(QStringLiteral(" && "));
    m_owners.insert(owner);
}

void FileMend::join(gid_t group)
{
    m_groupToJoin = group;
}

QString FileMend::text() const
{
    if (m_lines.isEmpty() && !m_groupToJoin)
        return {};
    const QString user = userName(geteuid());
    QStringList lines = m_lines;
    if (m_groupToJoin)
        lines << QStringLiteral("usermod -a -G %1 %2").arg(shellWord(groupName(*m_groupToJoin)), shellWord(user));
    return whoRuns(user) + QLatin1Char('\n') + lines.join(QStringLiteral(" &&\n"));
}

// The files' owner (or the superuser) may change their group and mode; only an administrator adds
// a user to a group, and she has its rights from her next login. The commands come last, so that
// what follows "run:" may be pasted whole.
QString FileMend::whoRuns(const QString& user) const
{
    const uid_t me = geteuid();
    if (m_groupToJoin)
        return QStringLiteral("%1 must log in again after an administrator has run:").arg(user);
    if (me == 0 || m_owners == std::set<uid_t>{me})
        return QStringLiteral("run:");
    if (m_owners.size() == 1 && *m_owners.begin() != 0)
        return QStringLiteral("their owner %1 or an administrator must run:").arg(userName(*m_owners.begin()));
    return QStringLiteral("an administrator must run:");
}

} // namespace pelmora::db
