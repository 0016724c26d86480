#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelmora::db {
class Database;
}

// The lists of the search combos of the team-leader and section-manager tabs.
namespace pelmora::approval {

struct MethodChoice {
    QString code;
    QString name;

    bool operator==(const MethodChoice&) const = default;
};

// The active methods by code ("Method": the code is chosen, the name shown beside it).
QList<MethodChoice> ActiveMethods(db::Database& db);

// The names of the active staff of role TeamLeader, by name ("Team Leader").
QStringList ActiveTeamLeaderNames(db::Database& db);

// The names of every active staff member, by name ("Analyst").
QStringList ActiveStaffNames(db::Database& db);

} // namespace pelmora::approval
