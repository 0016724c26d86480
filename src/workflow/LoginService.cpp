/*
 * Checks a user name and password against the staff table and copies the user found into the
 * shared AppState. findUser returns a StaffLogin and leaves the AppState alone; startSession then
 * takes that record and sets the session's staff, section, role and flags. A row that still holds
 * a plain-text password is rewritten as a hash during the login that proves it.
 */
#include "workflow/LoginService.h"

#include "common/AppState.h"
#include "common/StoredFlags.h"
#include "db/PasswordHash.h"
#include "db/Query.h"

namespace pelmora::workflow {

namespace {

// Flags are char(1) columns: PostgreSQL pads them, so they are compared trimmed.
bool isYes(const db::Query& q, const char* column)
{
    return q.text(QString::fromLatin1(column)).trimmed() == QLatin1String("Y");
}

// The stored password of an old row is plain text; trailing blanks never counted in it.
bool plainTextMatches(const QString& stored, const QString& password)
{
    QString text = stored;
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text == password;
}

void rewriteAsHash(db::Database& db, qint64 staffId, const QString& plainText, const QString& password)
{
    // The old value in the WHERE clause makes this change nothing when the password was replaced
    // since the row was read, so a newer one is not overwritten.
    db::execute(db, QStringLiteral("UPDATE staff SET passwd = :hash WHERE id = :id AND passwd = :old"),
                {{QStringLiteral(":hash"), db::PasswordHash::hash(password)},
                 {QStringLiteral(":id"), staffId},
                 {QStringLiteral(":old"), plainText}});
}

} // namespace

std::optional<StaffLogin> LoginService::findUser(db::Database& db, const QString& userName, const QString& password)
{
    const QString code = userName.trimmed();
    const QString secret = password.trimmed();
    db::Query q(
        db,
        QStringLiteral(
            "SELECT st.id, st.name, sc.name AS section, st.active, st.section_id, st.team_leader, st.section_manager, "
            "st.lab_manager, st.japan_manager, st.extracts, st.group_staff, st.passwd "
            "FROM staff st LEFT JOIN section sc ON st.section_id = sc.id "
            "WHERE lower(st.code) = lower(:code) ORDER BY st.id"));
    q.bind(QStringLiteral(":code"), code).exec();
    bool hashVerified = false;
    // The code is compared without regard to case, so several rows can come back; they are tried
    // in id order and the first whose password matches is taken.
    while (q.next()) {
        // An empty or missing stored password never matches: that user cannot log in until a
        // password is set. Nor does a password of blanks.
        const QString stored = q.isNull(QStringLiteral("passwd")) ? QString() : q.text(QStringLiteral("passwd"));
        const bool hashed = db::PasswordHash::isHash(stored);
        hashVerified = hashVerified || hashed;
        const bool matches = hashed ? db::PasswordHash::verify(stored, secret) : plainTextMatches(stored, secret);
        if (!matches || secret.isEmpty() || stored.trimmed().isEmpty())
            continue;
        StaffLogin user;
        user.id = q.int64(QStringLiteral("id"));
        user.name = q.text(QStringLiteral("name"));
        user.sectionName = q.text(QStringLiteral("section"));
        user.sectionId = q.optInt64(QStringLiteral("section_id"));
        // An inactive user is returned like any other, with active false; the caller has to check
        // it, as startSession does not.
        user.active = q.text(QStringLiteral("active")).trimmed() == common::activeFlag::Active;
        user.teamLeader = isYes(q, "team_leader");
        user.sectionManager = isYes(q, "section_manager");
        user.labManager = isYes(q, "lab_manager");
        user.japanManager = isYes(q, "japan_manager");
        user.extracts = isYes(q, "extracts");
        user.role = common::Role::fromStored(q.text(QStringLiteral("group_staff")));
        // secret is the trimmed input, and later logins trim as well, so the new hash is made from
        // the same text that will be checked.
        if (!hashed)
            rewriteAsHash(db, user.id, stored, secret);
        return user;
    }
    // A refusal takes as long whether the code names a user with a hash or not.
    if (!hashVerified)
        db::PasswordHash::verifyDummy(secret);
    return std::nullopt;
}

// startSession clears only ManagerFlag for staff without a leading role, so the other flags set
// here keep their earlier values unless this runs first.
void LoginService::resetManagerFlags(common::AppState& state)
{
    state.TeamLeaderFlag = state.SectionManagerFlag = state.LabManagerFlag = state.JapanManagerFlag =
        state.ManagerFlag = false;
}

void LoginService::startSession(common::AppState& state, const StaffLogin& user)
{
    state.CurrentStaffId = user.id;
    state.CurrentStaffName = user.name;
    state.CurrentSectionName = user.sectionName;
    if (user.teamLeader || user.sectionManager || user.labManager || user.japanManager) {
        // A team leader who holds no other leading role gets TeamLeaderFlag but not ManagerFlag.
        state.ManagerFlag = user.sectionManager || user.labManager || user.japanManager;
        state.TeamLeaderFlag = user.teamLeader;
        state.SectionManagerFlag = user.sectionManager;
        state.LabManagerFlag = user.labManager;
        state.JapanManagerFlag = user.japanManager;
    } else {
        if (user.extracts)
            state.ExtractsFlag = true;
        state.ManagerFlag = false;
    }
    state.CurrentRoleCode = user.role;
    // Staff without a section get section id 0.
    state.CurrentSectionId = user.sectionId.value_or(0);
}

} // namespace pelmora::workflow
