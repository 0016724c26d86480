/*
 * Reads and writes teams, each a team_leader row with its team_method rows. The read methods build
 * a query, bind it, run it and turn the rows into choices or method lists. A save checks the role,
 * then inside one transaction looks for a conflict with other teams, writes the team row and
 * replaces its methods. If a concurrent save still breaks a unique index, the same conflict check
 * runs again to name the cause. Leaving a transaction without commit undoes it, and the early
 * returns in save and remove rely on that.
 */
#include "config/TeamStore.h"

#include "common/Roles.h"
#include "config/ConfigRights.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/InsertReturningId.h"
#include "db/Query.h"
#include "db/SqlConditions.h"
#include "db/Transaction.h"

namespace pelmora::config {

namespace {

// Expects a query that has been run, with the id in column 0 and the entry text in column 1.
QList<TeamMethod> readMethods(db::Query& q)
{
    QList<TeamMethod> methods;
    while (q.next())
        methods.append({q.int64(0), q.text(1)});
    return methods;
}

workflow::MasterChoices readChoices(db::Query& q)
{
    // The blank entry carries a null value, so "nothing chosen" differs from any id. A query
    // without rows still gives this one entry.
    workflow::MasterChoices choices{{QVariant(), QString()}};
    while (q.next())
        choices.append({q.value(0), q.text(1)});
    return choices;
}

} // namespace

// The database is kept by reference and must outlive the store. The session is the store's own
// copy, so a later change of the user's role is not seen here.
TeamStore::TeamStore(db::Database& db, workflow::MasterSession session) : m_db(db), m_session(std::move(session)) {}

// save and remove ask this themselves; the read methods do not.
bool TeamStore::allows(workflow::MasterAction action) const
{
    return teamRights().allows(m_session.role, action);
}

db::Query TeamStore::list(const QString& sectionLike, const QString& leaderLike)
{
    db::SqlConditions where(m_db);
    where.add(QStringLiteral("sc.name"), db::Compare::Like, sectionLike)
        .add(QStringLiteral("st.name"), db::Compare::Like, leaderLike);
    // The methods are counted in a subquery, so the outer rows stay one per team. The left join
    // keeps a team without methods, and coalesce shows its count as 0.
    db::Query q(
        m_db, QStringLiteral(
                  "SELECT t.id, sc.name, st.name AS leader, t.leader_id, t.update_staff, t.sdms,"
                  " coalesce(n.amt, 0) AS amt"
                  " FROM team_leader t JOIN staff st ON st.id = t.leader_id JOIN section sc ON sc.id = st.section_id"
                  " LEFT JOIN (SELECT team_id, count(*) AS amt FROM team_method GROUP BY team_id) n ON n.team_id = t.id"
                  " WHERE 1=1")
                  + where.andText() + QStringLiteral(" ORDER BY sc.name, st.name"));
    where.bindTo(q);
    // The query is handed back already run, so the caller steps through the rows without running
    // it again.
    q.exec();
    return q;
}

workflow::MasterChoices TeamStore::sections()
{
    db::Query q(m_db, QStringLiteral("SELECT id, name FROM section ORDER BY name"));
    q.exec();
    return readChoices(q);
}

workflow::MasterChoices TeamStore::leaders(const QString& section)
{
    db::SqlConditions where(m_db);
    where.add(QStringLiteral("sc.name"), db::Compare::Equal, section);
    db::Query q(m_db, QStringLiteral("SELECT st.id, st.name FROM staff st JOIN section sc ON sc.id = st.section_id"
                                     " WHERE st.active = 'A' AND st.group_staff = :role")
                          + where.andText() + QStringLiteral(" ORDER BY st.name"));
    where.bindTo(q);
    // Bound as the role's stored code, the form in which group_staff keeps it.
    q.bind(QStringLiteral(":role"), common::Role(common::Role::TeamLeader).storedCode());
    q.exec();
    return readChoices(q);
}

// An unknown member and one without a section both give an empty string.
QString TeamStore::sectionOf(qint64 staffId)
{
    db::Query q(m_db, QStringLiteral(
                          "SELECT sc.name FROM staff st JOIN section sc ON sc.id = st.section_id WHERE st.id = :id"));
    q.bind(QStringLiteral(":id"), staffId);
    return q.scalar().value_or(QVariant()).toString();
}

QList<TeamMethod> TeamStore::availableMethods(const TeamMethodSearch& search)
{
    db::SqlConditions where(m_db);
    // Without narrowing, no condition is added and the excluded list is ignored too. Code and name
    // are tested trimmed but passed on as typed: a box of blanks is no condition, while a leading
    // blank before other text stays part of the pattern.
    if (search.narrowed) {
        where.add(QStringLiteral("m.active"), db::Compare::Equal, QStringLiteral("A"))
            .add(QStringLiteral("sc.name"), db::Compare::Equal, search.section)
            .add(QStringLiteral("m.code"), db::Compare::Like, search.code.trimmed().isEmpty() ? QString() : search.code)
            .add(QStringLiteral("m.name"), db::Compare::Like,
                 search.name.trimmed().isEmpty() ? QString() : search.name);
    }
    // The statement below already drops methods stored for any team. This list adds those that the
    // team on screen holds but has not saved yet.
    const db::BoundIdList excluded(m_db.dialect(), QStringLiteral("held"),
                                   search.narrowed ? search.excluded : QList<qint64>());
    // DISTINCT is needed because the join gives one row per active item: a method used by three
    // items would otherwise be offered three times. The NOT IN part is left out for an empty list,
    // since SQL has no portable form of an empty one.
    db::Query q(m_db,
                QStringLiteral("SELECT DISTINCT m.id, m.code || ' ' || m.name AS entry"
                               " FROM method m JOIN item_maintance i ON i.method_id = m.id AND i.active = 'A'"
                               " JOIN staff st ON st.id = i.staff_id JOIN section sc ON sc.id = st.section_id"
                               " WHERE NOT EXISTS (SELECT 1 FROM team_method tm WHERE tm.method_id = m.id)")
                    + where.andText()
                    + (excluded.isEmpty() ? QString() : QStringLiteral(" AND m.id NOT IN ") + excluded.placeholders())
                    + QStringLiteral(" ORDER BY entry"));
    where.bindTo(q);
    excluded.bindTo(q);
    q.exec();
    return readMethods(q);
}

QList<TeamMethod> TeamStore::methodsOf(qint64 teamId)
{
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT m.id, m.code || ' ' || m.name AS entry FROM method m JOIN team_method tm ON tm.method_id = m.id"
            " WHERE tm.team_id = :team ORDER BY entry"));
    q.bind(QStringLiteral(":team"), teamId).exec();
    return readMethods(q);
}

// Ordering by id makes the single row taken a definite one. The flag is trimmed before the
// comparison, so a padded "Y" counts as set.
std::optional<TeamOfLeader> TeamStore::teamOf(qint64 leaderId)
{
    db::Query q(m_db,
                QStringLiteral("SELECT id, sdms, update_staff FROM team_leader WHERE leader_id = :leader ORDER BY id"));
    q.bind(QStringLiteral(":leader"), leaderId).exec();
    if (!q.next())
        return std::nullopt;
    return TeamOfLeader{q.int64(0), q.text(1).trimmed() == QLatin1String("Y"), q.int64(2)};
}

TeamSaveOutcome TeamStore::save(const TeamRecord& team)
{
    using Result = TeamSaveOutcome::Result;
    if (!allows(workflow::MasterAction::Save))
        return {Result::NotAllowed};
    try {
        // Opened before the check, so that the check and the writes belong to one transaction. The
        // returns before commit leave nothing written.
        db::Transaction transaction(m_db);
        if (std::optional<TeamSaveOutcome> taken = takenByOthers(team))
            return *taken;
        const QString flag = team.requiresDocuments ? QStringLiteral("Y") : QStringLiteral("N");
        const QDateTime now = m_db.serverNow();
        qint64 id = 0;
        if (team.id) {
            id = *team.id;
            // No row updated means that the team no longer exists. Returning here keeps
            // writeMethods from adding methods to a missing team.
            if (db::updateById(m_db, QStringLiteral("team_leader"),
                               {{QStringLiteral("leader_id"), team.leaderId},
                                {QStringLiteral("sdms"), flag},
                                {QStringLiteral("update_staff"), m_session.staffId},
                                {QStringLiteral("update_date"), now}},
                               id)
                == 0)
                return {Result::Gone};
        } else {
            // A new team gets the same user and time as creator and as last editor, while the
            // update above leaves the creation columns alone.
            id = db::insertReturningId(m_db, QStringLiteral("team_leader"),
                                       {{QStringLiteral("leader_id"), team.leaderId},
                                        {QStringLiteral("sdms"), flag},
                                        {QStringLiteral("system_staff"), m_session.staffId},
                                        {QStringLiteral("system_date"), now},
                                        {QStringLiteral("update_staff"), m_session.staffId},
                                        {QStringLiteral("update_date"), now}});
        }
        writeMethods(id, team);
        transaction.commit();
        return {Result::Saved, id};
    } catch (const db::DbError& error) {
        // Another user's save came between the check and the write: the transaction is undone;
        // name what the other team holds now.
        if (!error.isUniqueViolation())
            throw;
        // The transaction lives inside the try block, so it has ended before this handler starts
        // and the check does not run in the failed one. If no other team explains the violation,
        // the error goes on to the caller.
        if (std::optional<TeamSaveOutcome> taken = takenByOthers(team))
            return *taken;
        throw;
    }
}

// Opens no transaction of its own and relies on the one in save: without it, a failing insert
// would leave the team with part of its methods.
void TeamStore::writeMethods(qint64 teamId, const TeamRecord& team)
{
    // The old rows must go first, or a method the team keeps would collide with its own row in the
    // unique index.
    db::execute(m_db, QStringLiteral("DELETE FROM team_method WHERE team_id = :team"),
                {{QStringLiteral(":team"), teamId}});
    const QDateTime now = m_db.serverNow();
    db::Query insert(
        m_db, QStringLiteral("INSERT INTO team_method (team_id, team_leader_id, method_id, system_staff, system_date)"
                             " VALUES (:team, :leader, :method, :staff, :now)"));
    // Each id may occur once in the list. A repeated one violates the index, and as no other team
    // holds it, save passes the error on.
    for (const TeamMethod& method : team.methods) {
        insert.bind(QStringLiteral(":team"), teamId)
            .bind(QStringLiteral(":leader"), team.leaderId)
            .bind(QStringLiteral(":method"), method.id)
            .bind(QStringLiteral(":staff"), m_session.staffId)
            .bind(QStringLiteral(":now"), now)
            .exec();
    }
}

std::optional<TeamSaveOutcome> TeamStore::takenByOthers(const TeamRecord& team)
{
    using Result = TeamSaveOutcome::Result;
    // A new team has no row of its own to leave out; -1 stands in as an id that no team is
    // expected to have.
    const qint64 ownId = team.id.value_or(-1);
    db::Query leader(m_db, QStringLiteral("SELECT st.name FROM team_leader t JOIN staff st ON st.id = t.leader_id"
                                          " WHERE t.leader_id = :leader AND t.id <> :own"));
    leader.bind(QStringLiteral(":leader"), team.leaderId).bind(QStringLiteral(":own"), ownId).exec();
    // The leader is checked before the methods, so when both are taken the leader is the one
    // reported.
    if (leader.next())
        return TeamSaveOutcome{Result::LeaderTaken, 0, leader.text(0)};
    QList<qint64> ids;
    for (const TeamMethod& method : team.methods)
        ids << method.id;
    // An empty list would give an IN without values, and a team without methods cannot conflict
    // over one.
    if (ids.isEmpty())
        return std::nullopt;
    const db::BoundIdList methods(m_db.dialect(), QStringLiteral("method"), ids);
    db::Query held(m_db, QStringLiteral("SELECT method_id FROM team_method WHERE team_id <> :own AND method_id IN ")
                             + methods.placeholders());
    held.bind(QStringLiteral(":own"), ownId);
    methods.bindTo(held);
    held.exec();
    if (!held.next())
        return std::nullopt;
    // One conflict is enough for the refusal. If team 9 holds method 5 and the record lists 3 and
    // 5, the query gives 5 and the loop reports the entry text of 5 from the record itself.
    const qint64 first = held.int64(0);
    for (const TeamMethod& method : team.methods) {
        if (method.id == first)
            return TeamSaveOutcome{Result::MethodTaken, 0, method.text};
    }
    return std::nullopt;
}

bool TeamStore::remove(qint64 teamId)
{
    if (!allows(workflow::MasterAction::Delete))
        return false;
    db::Transaction transaction(m_db);
    // The methods go before the row they refer to. If the team row turns out to be gone, the
    // return without commit takes this deletion back as well.
    db::execute(m_db, QStringLiteral("DELETE FROM team_method WHERE team_id = :team"),
                {{QStringLiteral(":team"), teamId}});
    if (db::execute(m_db, QStringLiteral("DELETE FROM team_leader WHERE id = :team"),
                    {{QStringLiteral(":team"), teamId}})
        == 0)
        return false;
    transaction.commit();
    return true;
}

} // namespace pelmora::config
