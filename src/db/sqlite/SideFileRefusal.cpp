/*
 * Gathers what is wrong with a database's files and turns it into one message. Callers name files
 * and add facts and commands in any order, and text() then settles the wording. It ends the
 * message either with the commands or with the reason for giving none, never with both. Two sets
 * of owners steer who is addressed: the owners of the named files, and the users able to run the
 * commands.
 */
#include "db/sqlite/SideFileRefusal.h"

#include "db/FileOwners.h"
#include "db/LosslessText.h"

#include <algorithm>
#include <unistd.h>

namespace pelmora::db {

namespace {

QString withheldText(const QString& reason, const QString& instead)
{
    return QStringLiteral("the program gives no command, since %1;\n%2").arg(reason, instead);
}

// The owners of the files, or an administrator (owner 0), who may change them: the words before
// what they may do. The user herself where they are all hers.
QString whoOf(const std::set<uid_t>& owners, const QString& mine, const QString& ownersOrAdministrator,
              const QString& administrator)
{
    const uid_t me = geteuid();
    // The superuser may change everything, so she gets the user's own wording whoever the owners
    // are.
    if (me == 0 || owners == std::set<uid_t>{me})
        return mine;
    // One owner can do it all only if every entry is hers: {1000} names user 1000, while {1000,
    // 1001} or {0, 1000} leaves only an administrator. An empty set ends there too.
    if (owners.size() == 1 && *owners.begin() != 0)
        return ownersOrAdministrator.arg(userName(*owners.begin()));
    return administrator;
}

} // namespace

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

void FileMend::add(const QString& command, uid_t owner, std::optional<gid_t> ownersGroup)
{
    // One such command is enough to make SideFileRefusal::text() drop them all, since the rest
    // alone would mend only a part.
    if (holdsEscapedCharacter(command))
        m_namesShownEscaped = true;
    m_lines << command;
    // This process's user runs them with the groups that she has now; another owner with those of
    // her next login.
    const bool ownerMayRun =
        !ownersGroup || (owner == geteuid() ? processHasGroup(*ownersGroup) : accountHasGroup(owner, *ownersGroup));
    // An owner outside the group counts as user 0, which turns the whole block into an
    // administrator's, as the commands are run together.
    m_runners.insert(ownerMayRun ? owner : uid_t(0));
}

// The commands come last, so that what follows "run:" may be pasted whole.
QString FileMend::text() const
{
    if (m_lines.isEmpty())
        return {};
    return whoOf(m_runners, QStringLiteral("run:"), QStringLiteral("their owner %1 or an administrator must run:"),
                 QStringLiteral("an administrator must run:"))
           + QLatin1Char('\n') + m_lines.join(QStringLiteral(" &&\n"));
}

void SideFileRefusal::name(const QString& path, const struct stat& status, const QString& wrong)
{
    // A single arg() call fills all three places, so a file name that itself holds "%2" stays as
    // it is.
    m_named << QStringLiteral("%1 (%2) %3").arg(escapedName(path), ownershipOf(status), wrong);
    m_owners.insert(status.st_uid);
}

void SideFileRefusal::note(const QString& fact)
{
    if (!fact.isEmpty())
        m_notes << fact;
}

void SideFileRefusal::withhold(const QString& reason, const QString& instead)
{
    if (m_withheld.isEmpty())
        m_withheld = withheldText(reason, instead);
}

QString SideFileRefusal::whoMayChange() const
{
    return whoOf(m_owners, QString(), QStringLiteral("only their owner %1 or an administrator may change them"),
                 QStringLiteral("only an administrator may change them"));
}

QString SideFileRefusal::text() const
{
    QStringList parts{QStringLiteral("every user of the database must be able to read and write its files and make "
                                     "them in its folder:\n")
                      + m_named.join(QStringLiteral(",\n"))};
    parts << m_notes;
    // A reason given through withhold() goes before the one about escaped names.
    const QString withheld =
        !m_withheld.isEmpty() || !m_mend.namesShownEscaped()
            ? m_withheld
            : withheldText(QStringLiteral("a name in its commands holds a character that is shown escaped (a control "
                                          "character, or one that shows nothing, looks like a blank or turns the text "
                                          "around it), and a command could not show what it acts on"),
                           QStringLiteral("an administrator must find out who named it so, and give it a plain name"));
    if (!withheld.isEmpty()) {
        // Only this branch says who may change the files; FileMend::text() opens with its own
        // words on who must run the commands.
        if (const QString who = whoMayChange(); !who.isEmpty())
            parts << who;
        parts << withheld;
    } else if (!m_mend.isEmpty()) {
        parts << m_mend.text();
    }
    return parts.join(QStringLiteral(";\n"));
}

} // namespace pelmora::db
