#pragma once

#include "workflow/MasterTable.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
class Query;
}

namespace pelmora::config {

// A method as the team lists show it: its id, and its code, a blank and its name.
struct TeamMethod {
    qint64 id = 0;
    QString text{};

    bool operator==(const TeamMethod&) const = default;
};

// Which methods a team may take. Every search offers only methods that an active analysis item
// uses, whose analyst belongs to a section, and that no team holds.
struct TeamMethodSearch {
    bool narrowed = true; // false: only the conditions above (the window's first list)
    QString section{};    // the analyst's section by name; empty: every section
    QString code{};       // LIKE patterns as typed; blank: any
    QString name{};
    QList<qint64> excluded{}; // the methods the team on screen holds already
};

// The team a leader leads.
struct TeamOfLeader {
    qint64 id = 0;
    bool requiresDocuments = false;
    qint64 updateStaff = 0;
};

// A team as SAVE writes it: its leader, its document flag and the whole set of its methods.
struct TeamRecord {
    std::optional<qint64> id{}; // nothing: a new team
    qint64 leaderId = 0;
    bool requiresDocuments = false;
    QList<TeamMethod> methods{};
};

struct TeamSaveOutcome {
    enum class Result {
        Saved,       // id
        NotAllowed,  // the role keeps no teams
        Gone,        // the team was deleted meanwhile
        LeaderTaken, // the leader leads another team: taken holds the leader's name
        MethodTaken, // a method is held by another team: taken holds its entry text
    };
    Result result = Result::Saved;
    qint64 id = 0;
    QString taken{};
};

// The laboratory's teams (team_leader) and their methods (team_method). A method belongs to at most
// one team and a leader leads at most one: unique indexes keep both, also against another user's
// save. A save replaces the team's methods whole, in one transaction with the team's row.
class TeamStore {
public:
    TeamStore(db::Database& db, workflow::MasterSession session);

    bool allows(workflow::MasterAction action) const;

    // The teams with their section, leader, document flag and number of methods, by section and
    // leader; the patterns (LIKE as typed, empty: any) narrow the list.
    db::Query list(const QString& sectionLike, const QString& leaderLike);
    // Every section by name, after a blank entry.
    workflow::MasterChoices sections();
    // The active team leaders of existing sections by name, of one section when it is named.
    workflow::MasterChoices leaders(const QString& section);
    // The name of the section of a staff member; empty when there is none.
    QString sectionOf(qint64 staffId);

    QList<TeamMethod> availableMethods(const TeamMethodSearch& search);
    QList<TeamMethod> methodsOf(qint64 teamId);
    std::optional<TeamOfLeader> teamOf(qint64 leaderId);

    TeamSaveOutcome save(const TeamRecord& team);
    // Deletes the team and its methods; false when the role may not or the team is gone.
    bool remove(qint64 teamId);

private:
    // The refusal that another team's row gives this one, if any.
    std::optional<TeamSaveOutcome> takenByOthers(const TeamRecord& team);
    void writeMethods(qint64 teamId, const TeamRecord& team);

    db::Database& m_db;
    workflow::MasterSession m_session;
};

} // namespace pelmora::config
