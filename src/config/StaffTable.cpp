/*
 * Describes the staff table as data and callbacks for the shared master-table workflow: what to
 * list and search, which fields to write, which checks to apply and who may change an account. The
 * group is the pivot: the role flags are derived from it, and the assignment and authority checks
 * both read it and attach their refusals to it. The password takes a separate path, since it is
 * not among the written fields: passwordGiven checks the typed text, and afterWrite stores its
 * hash under the member's id. The system account codes feed the criteria that hide those accounts
 * from a search.
 */
#include "config/AccountRights.h"
#include "config/ConfigRights.h"
#include "config/StaffRoles.h"
#include "config/StaffTables.h"

#include "db/PasswordHash.h"
#include "db/Query.h"

namespace pelmora::config {

namespace {

using workflow::MasterRefusal;
using workflow::MasterValues;
using workflow::MasterWarning;

// Keys into the submitted values, which also name the field that a refusal belongs to.
const QString kPassword = QStringLiteral("passwd");
const QString kConfirmation = QStringLiteral("repasswd");
const QString kGroup = QStringLiteral("group_staff");

// A new member needs a password; a stored member keeps his when both boxes are left blank. Neither
// box takes more than kMaxPasswordLength characters.
std::optional<MasterRefusal> passwordGiven(db::Database&, const MasterValues& values, std::optional<qint64> editedId)
{
    // Trimmed just as in afterWrite, so the text checked here is the text hashed there. Blanks
    // alone count as nothing typed.
    const QString password = values.text(kPassword).trimmed();
    const QString confirmation = values.text(kConfirmation).trimmed();
    // Both must be blank to keep the stored hash. An update with a confirmation alone goes on and
    // is refused below for the missing password, as a new member would be.
    if (editedId && password.isEmpty() && confirmation.isEmpty())
        return std::nullopt;
    const QString tooLong = QStringLiteral("The password can have at most %1 characters").arg(kMaxPasswordLength);
    // The limit is inclusive and applies to the trimmed text: 25 characters pass, 26 are refused.
    if (password.size() > kMaxPasswordLength)
        return MasterRefusal{kPassword, MasterWarning::Message, tooLong};
    if (confirmation.size() > kMaxPasswordLength)
        return MasterRefusal{kConfirmation, MasterWarning::Message, tooLong};
    if (password.isEmpty())
        return MasterRefusal{kPassword, MasterWarning::PleaseEnter, QStringLiteral("password")};
    if (confirmation.isEmpty())
        return MasterRefusal{kConfirmation, MasterWarning::PleaseEnter, QStringLiteral("confirm password")};
    // The comparison is exact, so a difference in upper and lower case is a mismatch too.
    if (password != confirmation)
        return MasterRefusal{kConfirmation, MasterWarning::Message,
                             QStringLiteral("The password you type do not match")};
    return std::nullopt;
}

// The callers select the constant 1, so a value means that at least one row matched :id, whatever
// its columns hold.
bool hasRow(db::Database& db, const QString& sql, qint64 staffId)
{
    db::Query q(db, sql);
    return q.bind(QStringLiteral(":id"), staffId).scalar().has_value();
}

// A team's leader stays a team leader, and a section manager with an active backup assignment a
// section manager, until the team or the assignment is gone.
std::optional<MasterRefusal> groupKeptWhileAssigned(db::Database& db, const MasterValues& values,
                                                    std::optional<qint64> editedId)
{
    // A new member has no id yet that a team or an assignment could refer to.
    if (!editedId)
        return std::nullopt;
    const common::Role group = common::Role::fromStored(values.text(kGroup));
    // The query runs only when the group being saved is not team leader, so saving a leader again
    // in his group passes at once. Saving him as section manager finds his team_leader row and is
    // refused.
    if (group != common::Role::TeamLeader
        && hasRow(db, QStringLiteral("SELECT 1 FROM team_leader WHERE leader_id = :id"), *editedId))
        return MasterRefusal{kGroup, MasterWarning::Information,
                             QStringLiteral("Can not change group, methods were assigned to team leader ")};
    // A withdrawn assignment does not hold the group: only rows with active = 'Y' count.
    if (group != common::Role::SectionManager
        && hasRow(db, QStringLiteral("SELECT 1 FROM backup_section WHERE sm_id = :id AND active = 'Y'"), *editedId))
        return MasterRefusal{kGroup, MasterWarning::Information,
                             QStringLiteral("Can not change group, backup section was assigned to section manager ")};
    return std::nullopt;
}

// A role flag of the account: "Y" when the group saved carries it, whatever the caller sent.
workflow::MasterField roleFlag(const char* column, bool RoleFlags::*flag)
{
    // The column name is fixed now, the value comes later: the lambda keeps the member pointer and
    // reads the group from the values it is given. All the flags thus follow one group, and a new
    // group needs its flags set in roleFlags, not here.
    return {.column = QString::fromLatin1(column), .derived = [flag](const MasterValues& values) {
                return QVariant(roleFlags(common::Role::fromStored(values.text(kGroup))).*flag ? QStringLiteral("Y")
                                                                                               : QStringLiteral("N"));
            }};
}

// An id without a row and a stored NULL both give an empty string.
QString storedRole(db::Database& db, qint64 staffId)
{
    db::Query q(db, QStringLiteral("SELECT group_staff FROM staff WHERE id = :id"));
    return q.bind(QStringLiteral(":id"), staffId).scalar().value_or(QVariant()).toString();
}

// Nobody hands out through an account a right that she does not hold (AccountRights).
std::optional<MasterRefusal> accountAuthority(db::Database& db, const workflow::MasterSession& user,
                                              std::optional<qint64> id, const MasterValues* saved)
{
    using Action = AccountChange::Action;
    // The two optional arguments tell the action: no values means Delete, values with an id mean
    // Change, values without an id mean Create.
    AccountChange change{.action = !saved ? Action::Delete : id ? Action::Change : Action::Create, .accountId = id};
    // The role before is read from the database, not taken from the submitted values, so a change
    // is judged by what the account holds now. Moving a team leader to section manager passes both
    // roles on; a creation has only the role after, a deletion only the role before.
    if (id)
        change.roleBefore = storedRole(db, *id);
    if (saved)
        change.roleAfter = saved->text(kGroup);
    if (const std::optional<QString> why = accountChangeRefusal({user.staffId, user.role}, change))
        return MasterRefusal{kGroup, MasterWarning::Message, *why};
    return std::nullopt;
}

} // namespace

// The callback is copied into afterWrite and called at each save, not while the table is built, so
// it must stay callable as long as the returned table is used.
workflow::MasterTable staffTable(PendingSignature pendingSignature)
{
    using workflow::MasterCheck;
    using workflow::MasterGuard;
    using workflow::TextRead;
    // The password is hashed here, the leader mark dropped, and the chosen signature replaces the
    // stored one: all in the save's transaction.
    auto afterWrite = [pendingSignature](db::Database& db, qint64 id, const MasterValues& values,
                                         const workflow::MasterSession&) {
        // Blank here means an update that keeps its hash, because passwordGiven refuses a new
        // member without a password. The statement is skipped then; otherwise the hash of an empty
        // text would replace the stored one.
        const QString password = values.text(kPassword).trimmed();
        if (!password.isEmpty())
            db::execute(db, QStringLiteral("UPDATE staff SET passwd = :hash WHERE id = :id"),
                        {{QStringLiteral(":hash"), db::PasswordHash::hash(password)}, {QStringLiteral(":id"), id}});
        db::execute(db, QStringLiteral("UPDATE staff SET leader = NULL WHERE id = :id"), {{QStringLiteral(":id"), id}});
        // An empty callback and a callback without a picture both leave the stored signature as it
        // is.
        if (const std::optional<QByteArray> picture = pendingSignature ? pendingSignature() : std::nullopt) {
            // Deleting first serves a first picture and a replacement alike and leaves one row for
            // the member.
            db::execute(db, QStringLiteral("DELETE FROM staff_signature WHERE staff_id = :id"),
                        {{QStringLiteral(":id"), id}});
            db::execute(db, QStringLiteral("INSERT INTO staff_signature (staff_id, signature) VALUES (:id, :picture)"),
                        {{QStringLiteral(":id"), id}, {QStringLiteral(":picture"), *picture}});
        }
    };
    QList<MasterGuard> guards;
    // Turns one table and its columns into one entry per column: the quotation line below adds
    // four. It holds the list by reference and is used only while the list is filled.
    const auto guard = [&guards](const char* table, std::initializer_list<const char*> columns) {
        for (const char* column : columns)
            guards.append({QString::fromLatin1(table), QString::fromLatin1(column)});
    };
    guard("group_item_maintance", {"system_staff", "update_staff", "staff_id"});
    guard("item_maintance", {"system_staff", "update_staff", "staff_id"});
    guard("quotation", {"system_staff", "update_staff", "qt_staff_id", "lab_staff"});
    guard("sample_regis",
          {"system_staff", "update_staff", "receive_by", "physical_check_by", "approved_by", "cancel_by"});
    guard("sample_regis_group", {"system_staff", "update_staff", "analysts_staff", "approve_result_by"});
    guard("sample_regis_detail", {"system_staff", "update_staff", "analysts_staff", "approve_result_by"});
    // The next entries cover columns that groupKeptWhileAssigned also queries, but a guard carries
    // no condition: backup_section is named here without regard to its active column.
    guard("team_leader", {"leader_id"});
    guard("team_method", {"team_leader_id"});
    guard("backup_section", {"sm_id"});
    guard("t_rull", {"system_staff", "update_staff", "agm_approved_by"});
    guard("t_method", {"system_staff", "update_staff", "lm_approved_by", "agm_approved_by"});
    guard("booking", {"staff_id"});
    // The list ends in WHERE 1=1 so that conditions can follow it with AND. Its inner join leaves
    // out members whose section does not exist. In the search, section_id is compared with the
    // section's name and of_section with its id. The group's required and readable checks stand
    // before groupKeptWhileAssigned, which interprets the group.
    return {
        .table = QStringLiteral("staff"),
        .listSql = QStringLiteral(
            "SELECT st1.id, st1.code, st1.name, st1.remarks, se.name AS section_name, st1.section_id, st1.active,"
            " CASE WHEN st1.active = 'A' THEN 'Active' ELSE 'Inactive' END AS active_word, st1.positions,"
            " se.code AS section_code, st1.team_leader, st1.section_manager, st1.lab_manager, st1.japan_manager,"
            " st1.extracts, st1.group_staff, st1.iso_authorize"
            " FROM staff st1 JOIN section se ON st1.section_id = se.id WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY st1.name"),
        .search = {{"st1.code", db::Compare::Like, QStringLiteral("code")},
                   {"st1.name", db::Compare::Like, QStringLiteral("name")},
                   {"se.name", db::Compare::Equal, QStringLiteral("section_id")},
                   {"st1.active", db::Compare::Equal, QStringLiteral("active")},
                   {"st1.group_staff", db::Compare::Equal, kGroup},
                   {"st1.section_id", db::Compare::Equal, QStringLiteral("of_section")},
                   {"upper(st1.code)", db::Compare::NotEqual, QStringLiteral("not_admin")},
                   {"upper(st1.code)", db::Compare::NotEqual, QStringLiteral("not_na")}},
        .fields = {{QStringLiteral("code"), TextRead::UpperCase},
                   {QStringLiteral("name")},
                   {QStringLiteral("remarks")},
                   {QStringLiteral("section_id")},
                   {QStringLiteral("active")},
                   {QStringLiteral("positions"), TextRead::AsTyped},
                   {kGroup},
                   roleFlag("team_leader", &RoleFlags::teamLeader),
                   roleFlag("section_manager", &RoleFlags::sectionManager),
                   roleFlag("lab_manager", &RoleFlags::labManager),
                   roleFlag("japan_manager", &RoleFlags::japanManager),
                   {QStringLiteral("iso_authorize")}},
        .checks =
            {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
             MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
             MasterCheck::required(QStringLiteral("name"), QStringLiteral("name")),
             MasterCheck::unique(QStringLiteral("name"), QStringLiteral("Name")), MasterCheck::custom(passwordGiven),
             MasterCheck::required(QStringLiteral("section_id"), QStringLiteral("section"),
                                   MasterWarning::PleaseSelect),
             MasterCheck::readable(QStringLiteral("section_id"), MasterWarning::Invalid, QStringLiteral("section")),
             MasterCheck::required(QStringLiteral("active"), QStringLiteral("active"), MasterWarning::PleaseSelect),
             MasterCheck::required(kGroup, QStringLiteral("Group"), MasterWarning::PleaseSelect),
             MasterCheck::readable(kGroup, MasterWarning::PleaseSelect, QStringLiteral("Group")),
             MasterCheck::custom(groupKeptWhileAssigned)},
        .guards = guards,
        .reserved = {workflow::MasterPlaceholder{QStringLiteral("id"), qint64(0)}},
        .rights = recordRights(),
        .afterWrite = afterWrite,
        .authority = accountAuthority,
    };
}

const QStringList& systemAccountCodes()
{
    // The order matters, because hiddenAccountCriteria picks the codes by position. They are in
    // upper case because the search compares them with upper(st1.code).
    static const QStringList codes{QStringLiteral("ADMIN"), QStringLiteral("N/A")};
    return codes;
}

// Each code needs its own key, matched by a NotEqual entry in staffTable's search. A further
// system account therefore needs a code, a search entry and a line here.
workflow::MasterValues hiddenAccountCriteria()
{
    return {{QStringLiteral("not_admin"), systemAccountCodes().at(0)},
            {QStringLiteral("not_na"), systemAccountCodes().at(1)}};
}

std::optional<QByteArray> storedSignature(db::Database& db, qint64 staffId)
{
    db::Query q(db, QStringLiteral("SELECT signature FROM staff_signature WHERE staff_id = :id"));
    q.bind(QStringLiteral(":id"), staffId).exec();
    // A missing row and a NULL picture are both reported as no signature.
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return q.value(0).toByteArray();
}

} // namespace pelmora::config
