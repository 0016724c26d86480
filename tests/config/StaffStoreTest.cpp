/*
 * Checks the rules for saving and deleting staff accounts and sections directly on the stores,
 * without a screen. A test builds the values of a form, passes them to a MasterTableStore made for
 * a given user and role, and compares the outcome with what SQL or the login service then finds.
 * Refusals come back as outcomes with a text, while a NUL character in a login name raises a
 * DbError. Role flags, passwords and account rights are decided from stored and submitted data
 * together, so many cases prepare an existing account first.
 */
#include "config/AccountRights.h"
#include "config/StaffRoles.h"
#include "config/StaffTables.h"
#include "db/DbError.h"
#include "db/DemoData.h"
#include "db/InsertReturningId.h"
#include "db/PasswordHash.h"
#include "db/Query.h"
#include "support/StaffFixtures.h"
#include "support/TestDatabase.h"
#include "workflow/LoginService.h"
#include "workflow/MasterTableStore.h"

#include <functional>

namespace pelmora::test {

namespace {

using workflow::MasterDeleteOutcome;
using workflow::MasterSaveOutcome;
using workflow::MasterValues;

// Supplies one section, rows that refer to a member, and complete form values, so a test states
// only what differs.
class StaffStoreTest : public DbTest {
protected:
    // The default value of sectionId is set before this body runs, so the id assigned here stays.
    StaffStoreTest() { sectionId = db::insertReturningId(db(), "section", {{"code", "QA"}, {"name", "Quality"}}); }

    // Makes the staff member a team leader. Such a row blocks both a change of the member's group
    // and the member's deletion.
    void addTeam(qint64 leader)
    {
        const QDateTime now = QDateTime::currentDateTime();
        db::insertReturningId(db(), "team_leader",
                              {{"leader_id", leader},
                               {"sdms", "N"},
                               {"system_staff", 1},
                               {"system_date", now},
                               {"update_staff", 1},
                               {"update_date", now}});
    }
    // Assigns a section to a manager as backup. The active mark matters for a change of group but
    // not for a delete, where "N" blocks too. The id is returned so that a test can alter the row
    // later.
    qint64 addBackup(qint64 manager, qint64 section, const QString& active)
    {
        return db::insertReturningId(db(), "backup_section",
                                     {{"sm_id", manager},
                                      {"section_id", section},
                                      {"active", active},
                                      {"system_staff", 1},
                                      {"system_date", QDateTime::currentDateTime()}});
    }

    // Builds the full set of staff fields as a form would send it. The name is derived from the
    // code, so members with different codes don't clash by name. Empty strings for both passwords
    // mean "keep the stored one" on an update and are refused for a new account. The role flags
    // are sent as "N" whatever the group is.
    MasterValues member(const QString& code, const QString& password, const QString& confirmation,
                        const QString& group = "Chm")
    {
        return {{"code", code},
                {"name", code + " Name"},
                {"passwd", password},
                {"repasswd", confirmation},
                {"section_id", sectionId},
                {"active", "A"},
                {"group_staff", group},
                {"remarks", ""},
                {"positions", ""},
                {"iso_authorize", "N"},
                {"team_leader", "N"},
                {"section_manager", "N"},
                {"lab_manager", "N"},
                {"japan_manager", "N"}};
    }
    // Makes a new store on each call, acting as user 1, by default with the role SSD so that
    // account rights don't get in the way of other checks.
    workflow::MasterTableStore store(std::optional<QByteArray> signature = std::nullopt, const QString& role = "SSD")
    {
        // The signature is captured by value because the parameter is gone once this function
        // returns, while the store may still ask for it.
        return workflow::MasterTableStore(db(), config::staffTable([signature] { return signature; }),
                                          {pelmora::common::Role::fromStored(role), 1});
    }
    // Returns the first value of the query as text. No row gives an empty string, so a missing
    // record and an empty column look alike; callers that must tell them apart also select a
    // count.
    QString stored(const QString& sql)
    {
        db::Query q(db(), sql);
        return q.scalar().value_or(QVariant()).toString();
    }

    // The section that member() puts people in. Nothing refers to it until a test saves such a
    // member or adds a backup for it.
    qint64 sectionId = 0;
};

} // namespace

TEST_F(StaffStoreTest, APasswordIsStoredOnlyAsAHashOfTheTrimmedTextAndKeptByBlankBoxes)
{
    // The blanks around the first password are trimmed before the comparison, otherwise it would
    // not match the confirmation.
    const MasterSaveOutcome saved = store().save(member("chm1", " secret ", "secret"), std::nullopt);
    ASSERT_EQ(saved.result, MasterSaveOutcome::Result::Saved);
    const QString hash = stored("SELECT passwd FROM staff WHERE code = 'CHM1'");
    EXPECT_TRUE(db::PasswordHash::isHash(hash));
    // This prefix names the algorithm in the standard text form of an Argon2 hash.
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_FALSE(hash.contains("secret"));
    // The login finds the account with the name in lower case, although the code is stored as
    // CHM1.
    EXPECT_TRUE(workflow::LoginService::findUser(db(), "chm1", "secret").has_value());

    // Passing the saved id makes this an update of the same account and not a second CHM1.
    ASSERT_EQ(store().save(member("CHM1", "", ""), saved.id).result, MasterSaveOutcome::Result::Saved);
    EXPECT_EQ(stored("SELECT passwd FROM staff WHERE code = 'CHM1'"), hash) << "both boxes blank keep the hash";
    ASSERT_EQ(store().save(member("CHM1", "other", "other"), saved.id).result, MasterSaveOutcome::Result::Saved);
    // Both halves are needed: the new password works, and the old one no longer does.
    EXPECT_FALSE(workflow::LoginService::findUser(db(), "CHM1", "secret").has_value());
    EXPECT_TRUE(workflow::LoginService::findUser(db(), "CHM1", "other").has_value());
}

TEST_F(StaffStoreTest, ALoginNameWithANulCharacterIsRefusedOnBothEngines)
{
    // The NUL is added as a character of its own, so the string keeps its full length of five with
    // the "1" behind it.
    const QString name = QStringLiteral("chm") + QChar(u'\0') + QStringLiteral("1");
    // Turns the outcome into text: the driver text of a DbError, or "accepted" when nothing was
    // thrown. A missing refusal then shows up as a plain mismatch. Exceptions of other types pass
    // through and fail the test.
    const auto refusal = [](const std::function<void()>& action) -> QString {
        try {
            action();
        } catch (const db::DbError& error) {
            return error.driverText();
        }
        return "accepted";
    };
    EXPECT_EQ(refusal([&] { store().save(member(name, "secret", "secret"), std::nullopt); }),
              "A text may not contain the NUL character (code 0).");
    // The pattern would also catch a name cut off at the NUL and stored as CHM.
    EXPECT_EQ(stored("SELECT count(*) FROM staff WHERE code LIKE 'CHM%'"), "0");
    EXPECT_EQ(refusal([&] { workflow::LoginService::findUser(db(), name, "secret"); }),
              "A text may not contain the NUL character (code 0).");
}

TEST_F(StaffStoreTest, PasswordChecksInOrder)
{
    const char* kLongPassword = "abcdefghijklmnopqrstuvwxyz"; // 26 characters
    struct Case {
        const char* password;
        const char* confirmation;
        bool update;
        const char* word;
    };
    // The update cases need an account to change; the others try to create NEW, which is refused
    // each time and so stays free.
    const qint64 existing = addStaff(db(), StaffRow::make("OLD", "Old Member"));
    // A new account needs both boxes filled; on an update one filled box makes the other required.
    // The comparison is case-sensitive, so "Ab" and "ab" differ. The last case breaks two rules,
    // unequal texts and 26 characters in the confirmation, and gets the length message, so length
    // is checked before equality.
    for (const Case c : {Case{"", "", false, "password"}, Case{"x", "", false, "confirm password"},
                         Case{"", "x", true, "password"}, Case{"x", "y", true, "The password you type do not match"},
                         Case{"Ab", "ab", false, "The password you type do not match"},
                         Case{kLongPassword, kLongPassword, false, "The password can have at most 25 characters"},
                         Case{"x", kLongPassword, true, "The password can have at most 25 characters"}}) {
        const MasterSaveOutcome outcome = store().save(member(c.update ? "OLD" : "NEW", c.password, c.confirmation),
                                                       c.update ? std::optional(existing) : std::nullopt);
        // Stops here on any other result, because the next line reads a refusal that exists only
        // when one was given.
        ASSERT_EQ(outcome.result, MasterSaveOutcome::Result::Refused) << c.word;
        EXPECT_EQ(outcome.refusal->word, c.word);
    }
}

TEST_F(StaffStoreTest, EachGroupTextGivesItsCodeAndFlags)
{
    struct Case {
        const char* text;
        const char* code;
        config::RoleFlags flags;
    };
    // A section manager also counts as a team leader. Texts are matched exactly: "lab manager" in
    // lower case is as unknown as "Boss", and both give an empty code, which carries no flags.
    const Case cases[] = {
        {"Receptionist", "RC", {}},
        {"Lab Manager", "LM", {.labManager = true}},
        {"Section Manager", "SM", {.sectionManager = true, .teamLeader = true}},
        {"Team Leader", "TL", {.teamLeader = true}},
        {"Assistant General Manager", "AsstGM", {.japanManager = true}},
        {"Lab Quality Manager & Senior clerk", "Q&C", {}},
        {"System Support Division", "SSD", {}},
        {"lab manager", "", {}},
        {"Boss", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(config::GroupCodeFromText(c.text), c.code) << c.text;
        // Follows the whole path from the displayed text to the code, the role and its flags.
        EXPECT_EQ(config::roleFlags(pelmora::common::Role::fromStored(config::GroupCodeFromText(c.text))), c.flags)
            << c.text;
    }
    // The size and both ends are fixed here, so adding or reordering groups means changing these
    // lines as well.
    EXPECT_EQ(config::groupChoices().size(), 12);
    EXPECT_EQ(config::groupChoices().first().second, "Chemist");
    EXPECT_EQ(config::groupChoices().last().second, "Assistant General Manager");
}

// The demo accounts hold the flags that the staff service would store for their groups.
using DemoStaffTest = DbTest;

TEST_F(DemoStaffTest, EveryDemoAccountsFlagsFollowItsGroup)
{
    db::DemoData::load(db());
    // The account with id 0 and ADMIN are left out of the comparison. The columns are read by
    // position below, so their order here must match the indexes 0 to 5.
    db::Query q(db(), "SELECT code, group_staff, section_manager, lab_manager, japan_manager, team_leader FROM staff"
                      " WHERE id <> 0 AND code <> 'ADMIN'");
    q.exec();
    int accounts = 0;
    while (q.next()) {
        const config::RoleFlags stored{.sectionManager = q.text(2) == "Y",
                                       .labManager = q.text(3) == "Y",
                                       .japanManager = q.text(4) == "Y",
                                       .teamLeader = q.text(5) == "Y"};
        // The code is printed on a mismatch, since the loop itself does not tell which account
        // failed.
        EXPECT_EQ(stored, config::roleFlags(pelmora::common::Role::fromStored(q.text(1)))) << q.text(0).toStdString();
        ++accounts;
    }
    // Without a minimum the test would pass on an empty table, where the loop compares nothing.
    EXPECT_GE(accounts, 12);
}

// The four flags follow from the group saved, whatever the caller sends: a receptionist who saves
// her own account, or a new one, with every flag ticked holds none at her next login.
TEST_F(StaffStoreTest, TheRoleFlagsFollowTheGroupSavedWhateverTheCallerSends)
{
    const qint64 own = addStaff(db(), StaffRow::make("RC7", "Reception Seven", [](StaffRow& r) { r.role = "RC"; }));
    const qint64 oddlyFlagged =
        addStaff(db(), StaffRow::make("CHM7", "Chemist Seven", [](StaffRow& r) { r.role = "Chm"; }));
    // Written by SQL, past the store, to get an account whose flags contradict its group. The
    // store would not produce one.
    db::execute(db(), "UPDATE staff SET lab_manager = 'Y', japan_manager = 'Y' WHERE id = :id",
                {{":id", oddlyFlagged}});
    struct Case {
        const char* code;
        const char* group;
        const char* sent; // section_manager, team_leader, lab_manager, japan_manager as sent
        const char* user; // the saving user's role; "own": the receptionist RC7 herself
        std::optional<qint64> account;
        const char* stored; // the same four as stored
    };
    // The flags are sent both too high and too low. RC7 sends "YYYY" and gets "NNNN", while SM8
    // sends "NNNN" and still gets "YYNN", because its group makes it section manager and team
    // leader.
    const Case cases[] = {
        {"RC7", "RC", "YYYY", "own", own, "NNNN"},
        {"RC8", "RC", "NNYY", "RC", std::nullopt, "NNNN"},
        {"SM8", "SM", "NNNN", "SSD", std::nullopt, "YYNN"},
        {"AGM8", "AsstGM", "YYYN", "SSD", std::nullopt, "NNNY"},
        {"CHM7", "Chm", "NNYY", "SSD", oddlyFlagged, "NNNN"}, // flags stored apart from the group are mended
    };
    for (const Case& c : cases) {
        MasterValues values = member(c.code, "pw", "pw", c.group);
        // Same order as the letters in the cases: for "YYYN" the loop sets the first three columns
        // to Y and japan_manager to N.
        const char* columns[] = {"section_manager", "team_leader", "lab_manager", "japan_manager"};
        for (int i = 0; i < 4; ++i)
            values.set(columns[i], QString(QChar(c.sent[i])));
        const bool byHerself = QString(c.user) == "own";
        // For "own" the acting user is RC7 with her real id, so the store sees someone saving her
        // own account. Otherwise user 1 acts with the role given.
        workflow::MasterTableStore users(
            db(), config::staffTable({}),
            {pelmora::common::Role::fromStored(byHerself ? "RC" : c.user), byHerself ? own : 1});
        ASSERT_EQ(users.save(values, c.account).result, MasterSaveOutcome::Result::Saved) << c.code;
        EXPECT_EQ(
            stored(
                QString(
                    "SELECT section_manager || team_leader || lab_manager || japan_manager FROM staff WHERE code = '%1'")
                    .arg(c.code)),
            c.stored)
            << c.code;
    }
    // Looks at the first case once more through the login, which is where the flags take effect.
    const std::optional<workflow::StaffLogin> login = workflow::LoginService::findUser(db(), "RC7", "pw");
    ASSERT_TRUE(login.has_value());
    EXPECT_FALSE(login->labManager || login->japanManager || login->sectionManager || login->teamLeader);
}

TEST_F(StaffStoreTest, AGroupStaysWhileATeamOrAnActiveBackupNamesTheMember)
{
    const qint64 leader = addStaff(db(), StaffRow::make("TL1", "Team Lead", [](StaffRow& r) { r.role = "TL"; }));
    addTeam(leader);
    const qint64 manager = addStaff(db(), StaffRow::make("SM1", "Sect Man", [](StaffRow& r) { r.role = "SM"; }));
    const qint64 backup = addBackup(manager, sectionId, "Y");

    // The password boxes are blank, which is allowed on an update, so the change of group is the
    // one thing left to refuse.
    MasterSaveOutcome outcome = store().save(member("TL1", "", "", "Chm"), leader);
    ASSERT_EQ(outcome.result, MasterSaveOutcome::Result::Refused);
    EXPECT_EQ(outcome.refusal->word, "Can not change group, methods were assigned to team leader ");
    outcome = store().save(member("SM1", "", "", "LM"), manager);
    ASSERT_EQ(outcome.result, MasterSaveOutcome::Result::Refused);
    EXPECT_EQ(outcome.refusal->word, "Can not change group, backup section was assigned to section manager ");

    // The row stays in the table, now inactive, and the same save that was refused above goes
    // through.
    db::execute(db(), "UPDATE backup_section SET active = 'N' WHERE id = :id", {{":id", backup}});
    EXPECT_EQ(store().save(member("SM1", "", "", "LM"), manager).result, MasterSaveOutcome::Result::Saved)
        << "an inactive assignment does not block";
}

TEST_F(StaffStoreTest, AMemberThatOtherRowsNameIsNotDeletedAndHisSignatureGoesWithHim)
{
    struct Case {
        const char* name;
        std::function<void(qint64)> refer;
    };
    // One case for each kind of row that can name a member. The backup is inactive on purpose: it
    // would not hold up a change of group, yet it prevents the delete.
    const Case cases[] = {
        {"team", [&](qint64 id) { addTeam(id); }},
        {"backup", [&](qint64 id) { addBackup(id, sectionId, "N"); }},
        {"booking",
         [&](qint64 id) {
             // A booking is inserted directly, with the staff id as the reference that counts
             // here.
             db::execute(
                 db(),
                 "INSERT INTO booking (type, batch_no, staff_id, status, system_date) VALUES ('L', 'X1', :id, 'R', :now)",
                 {{":id", id}, {":now", QDateTime::currentDateTime()}});
         }},
    };
    for (const Case& c : cases) {
        const qint64 id = addStaff(db(), StaffRow::make(QString("R_") + c.name, QString("Referred ") + c.name));
        c.refer(id);
        EXPECT_EQ(store().remove(id), MasterDeleteOutcome::InUse) << c.name;
    }
    const qint64 free = addStaff(db(), StaffRow::make("FREE", "Free Member"));
    // Saving with a signature writes a row of its own in staff_signature, so the delete has
    // something to take along.
    ASSERT_EQ(store(QByteArray("picture")).save(member("FREE", "", ""), free).result, MasterSaveOutcome::Result::Saved);
    EXPECT_EQ(stored("SELECT count(*) FROM staff_signature"), "1");
    EXPECT_EQ(store().remove(free), MasterDeleteOutcome::Deleted);
    EXPECT_EQ(stored("SELECT count(*) FROM staff_signature"), "0");
    for (const qint64 id : {0})
        EXPECT_EQ(store().remove(id), MasterDeleteOutcome::InUse) << "the placeholder member";
}

// Nobody hands out through an account a right that her own group lacks: not by creating it, changing
// it, giving it a new password or deleting it; and nobody changes her own group.
TEST_F(StaffStoreTest, AnAccountIsManagedOnlyByAUserWhoseGroupHoldsEveryRightOfItsGroupBeforeAndAfter)
{
    enum class Action { Create, Change, Delete };
    const char* kOnlySsd = "Only System Support Division can manage the accounts of System Support Division";
    const char* kOwnGroup = "You can not change the group of your own account";
    // Takes the displayed name of the group, "Chemist" and not "Chm", because that is what the
    // message contains.
    const auto beyond = [](const char* group) {
        return QString("You can not manage the accounts of %1: that group holds rights that your group does not")
            .arg(group);
    };
    struct Case {
        const char* user;
        const char* before; // the account's stored group; nullptr: a new account
        const char* after;  // the group saved; nullptr: a delete
        Action action;
        bool own;
        QString refusal; // empty: allowed
    };
    // Both the group before and the group after count: RC to LM fails on the new group, AsstGM to
    // RC on the old one. When the account is or would become SSD, the message about that group
    // appears instead of the general one. Changing one's own group is refused even for SSD,
    // whereas saving the own account with the same group is allowed.
    const Case cases[] = {
        {"RC", nullptr, "RC", Action::Create, false, {}},
        {"RC", "RC", "RC", Action::Change, false, {}}, // a new password for another receptionist
        {"RC", "RC", nullptr, Action::Delete, false, {}},
        {"RC", nullptr, "Chm", Action::Create, false, beyond("Chemist")}, // a chemist enters results
        {"RC", nullptr, "SSD", Action::Create, false, kOnlySsd},
        {"RC", nullptr, "SM", Action::Create, false, beyond("Section Manager")},
        {"RC", "SSD", "SSD", Action::Change, false, kOnlySsd}, // a new password for the administrator
        {"RC", "RC", "SSD", Action::Change, false, kOnlySsd},
        {"RC", "RC", "LM", Action::Change, false, beyond("Lab Manager")},
        {"RC", "AsstGM", "RC", Action::Change, false, beyond("Assistant General Manager")},
        {"RC", "SSD", nullptr, Action::Delete, false, kOnlySsd},
        {"RC", "TL", nullptr, Action::Delete, false, beyond("Team Leader")},
        {"RC", "RC", "RC", Action::Change, true, {}}, // her own password
        {"RC", "RC", "CS", Action::Change, true, kOwnGroup},
        {"SSD", nullptr, "SSD", Action::Create, false, {}},
        {"SSD", "LM", "SSD", Action::Change, false, {}},
        {"SSD", "SSD", nullptr, Action::Delete, false, {}},
        {"SSD", "SSD", "SSD", Action::Change, true, {}},
        {"SSD", "SSD", "RC", Action::Change, true, kOwnGroup},
    };
    // The stored account: whether it exists, its group and its password hash.
    const auto storedAccount = [&](const QString& code) {
        // Joins the three values into one text for comparison. An account that doesn't exist gives
        // "0", an existing receptionist "1", then "RC", then the hash. A refused creation
        // therefore has to leave "0".
        return stored("SELECT count(*) FROM staff WHERE code = '" + code + "'")
               + stored("SELECT group_staff FROM staff WHERE code = '" + code + "'")
               + stored("SELECT passwd FROM staff WHERE code = '" + code + "'");
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString trace =
            QString("%1: %2 -> %3").arg(c.user, c.before ? c.before : "new", c.after ? c.after : "deleted");
        SCOPED_TRACE(trace.toStdString());
        // The running number gives each case its own account and user, such as ACC3 and U3, so
        // rows left by earlier cases don't collide.
        const QString code = QString("ACC%1").arg(++n);
        // Stays empty for a new account, which makes the save below an insert.
        std::optional<qint64> account;
        if (c.before)
            account = addStaff(db(), StaffRow::make(code, code + " Name", [&](StaffRow& row) { row.role = c.before; }));
        // When the account is the user's own, both are the same row. Such a case must name a
        // stored group, since there is no id to read otherwise.
        const qint64 userId = c.own ? *account
                                    : addStaff(db(), StaffRow::make(QString("U%1").arg(n), QString("User %1").arg(n),
                                                                    [&](StaffRow& row) { row.role = c.user; }));
        // Taken after the preparations and before the attempt, so a difference later can come only
        // from the attempt.
        const QString before = storedAccount(code);
        workflow::MasterTableStore users(db(), config::staffTable({}),
                                         {pelmora::common::Role::fromStored(c.user), userId});
        std::optional<workflow::MasterRefusal> refusal;
        if (c.action == Action::Delete) {
            // The reason is fetched before the delete, because remove() reports just the outcome
            // and an allowed delete takes the account away.
            refusal = users.deleteRefusal(*account);
            EXPECT_EQ(users.remove(*account),
                      c.refusal.isEmpty() ? MasterDeleteOutcome::Deleted : MasterDeleteOutcome::Refused);
        } else {
            // A new password is always sent, so a refused save that wrote anyway would show in the
            // hash.
            const MasterSaveOutcome outcome = users.save(member(code, "new", "new", c.after), account);
            EXPECT_EQ(outcome.result,
                      c.refusal.isEmpty() ? MasterSaveOutcome::Result::Saved : MasterSaveOutcome::Result::Refused);
            refusal = outcome.refusal;
        }
        // No refusal becomes an empty text, which is also what an allowed case expects.
        EXPECT_EQ(refusal ? refusal->word : QString(), c.refusal);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(storedAccount(code), before) << "a refused change writes nothing";
        }
    }
}

TEST_F(StaffStoreTest, SectionsInUseAndTheSystemSectionsAreNotDeleted)
{
    // The store acts for a receptionist, whose role is enough to change sections.
    workflow::MasterTableStore sections(db(), config::sectionTable(), {pelmora::common::Role::fromStored("RC"), 1});
    addStaff(db(), StaffRow::make("M1", "Member One"));
    // The section that the new member was given is read back from the database, so the test
    // needn't know which one it is.
    const qint64 withStaff = stored("SELECT section_id FROM staff WHERE code = 'M1'").toLongLong();
    const qint64 withBackup = db::insertReturningId(db(), "section", {{"code", "MIC"}, {"name", "Micro"}});
    // Inactive, and still enough to keep the section from being deleted.
    addBackup(1, withBackup, "N");
    // The last two ids, 0 and -1, are the system sections, which are reported as in use.
    for (const qint64 id : {withStaff, withBackup, qint64(0), qint64(-1)})
        EXPECT_EQ(sections.remove(id), MasterDeleteOutcome::InUse) << id;
    // Saving over a system section has its own result, Reserved, unlike the delete.
    EXPECT_EQ(sections.save({{"code", "NA2"}, {"name", "N/A"}}, 0).result, MasterSaveOutcome::Result::Reserved);
    // The fixture's section has neither staff nor a backup here, so this shows that the refusals
    // above come from the references and not from a store that never deletes.
    EXPECT_EQ(sections.remove(sectionId), MasterDeleteOutcome::Deleted);
}

} // namespace pelmora::test
