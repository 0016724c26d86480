/*
 * Fills the search combos with one query per call and keeps no cache, so a later call sees staff
 * and methods changed since.
 */
#include "approval/ApprovalLookups.h"

#include "common/Roles.h"
#include "db/Query.h"

namespace pelmora::approval {

namespace {

// Runs a query whose values are already bound and collects its first column in row order; no rows
// give an empty list.
QStringList names(db::Query& q)
{
    q.exec();
    QStringList result;
    while (q.next())
        result << q.text(0);
    return result;
}

} // namespace

QList<MethodChoice> ActiveMethods(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT code, name FROM method WHERE active = 'A' ORDER BY code"));
    q.exec();
    QList<MethodChoice> methods;
    while (q.next())
        methods.append({q.text(0), q.text(1)});
    return methods;
}

QStringList ActiveTeamLeaderNames(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT name FROM staff WHERE group_staff = :role AND active = 'A' ORDER BY name"));
    q.bind(QStringLiteral(":role"), common::Role(common::Role::TeamLeader).storedCode());
    return names(q);
}

QStringList ActiveStaffNames(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT name FROM staff WHERE active = 'A' ORDER BY name"));
    return names(q);
}

} // namespace pelmora::approval
