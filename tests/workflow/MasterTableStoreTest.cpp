/*
 * Tests how MasterTableStore checks, writes, deletes and lists rows, on two small tables built for
 * the purpose. A MasterTable description drives the store: the tests take the standard one from
 * colours(), often change one part of it (checks, afterWrite, guards, reserved), and hand it to a
 * fresh store. The outcome is compared first and the table is then read back with plain SQL, so a
 * right answer with a wrong row still fails. Several tests end by comparing the whole list of
 * codes with the three seeded rows, which shows up a stray insert or a lost row.
 */
#include "workflow/MasterTableStore.h"
#include "db/DbError.h"
#include "db/InsertReturningId.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <QStringList>

using namespace pelmora;
using namespace pelmora::workflow;
using Result = MasterSaveOutcome::Result;

namespace {

// A small master table of colours with the paints that use them: unique code and name (the name
// without regard to case), a restricting foreign key, stamps and a placeholder row.
class MasterTableStoreTest : public test::DbTest {
protected:
    // The CREATE statements have no IF NOT EXISTS, so each test must start on a database without
    // these tables. kit_paint comes after kit_colour because its foreign key refers to it, and the
    // rows come last so that the indexes already apply to them.
    void SetUp() override
    {
        db::Query(
            db(),
            db().dialect().expandDdl(
                "CREATE TABLE kit_colour (id {{identity}}, code varchar(10) NOT NULL, name varchar(50) NOT NULL,"
                " remarks varchar(500) NULL, active char(1) NOT NULL, strength numeric(10,2) NULL,"
                " system_staff integer NULL, system_date timestamp NULL, update_staff integer NULL, update_date timestamp NULL)"))
            .exec();
        db::Query(db(), "CREATE UNIQUE INDEX ux_kit_colour_code ON kit_colour (code)").exec();
        // Indexing lower(name) makes "Blue" and "BLUE" collide in the database itself. The code
        // index compares exactly; "blu" still meets "BLU" because the code field is upper-cased
        // when it is read.
        db::Query(db(), "CREATE UNIQUE INDEX ux_kit_colour_name ON kit_colour (lower(name))").exec();
        db::Query(
            db(),
            db().dialect().expandDdl(
                "CREATE TABLE kit_paint (id {{identity}}, colour_id integer NOT NULL REFERENCES kit_colour (id))"))
            .exec();
        placeholderId = addColour("N/A", "N/A");
        blueId = addColour("BLU", "Blue");
        redId = addColour("RED", "Red");
    }

    // Returned by value, so a test can alter its own copy without touching the others.
    static MasterTable colours()
    {
        // Designated initialisers must keep the order in which MasterTable declares its members.
        // The order of the checks matters too, since the first one that fails gives the refusal.
        // The placeholder appears twice for two purposes: the WHERE clause of listSql hides "N/A"
        // from lists, and the placeholder entry keeps the row from being saved or deleted.
        return {
            .table = "kit_colour",
            .listSql = "SELECT c.id, c.code, c.name FROM kit_colour c WHERE c.code <> 'N/A'",
            .listOrder = " ORDER BY c.code",
            .search = {{"c.code", db::Compare::Like, "code"},
                       {"c.name", db::Compare::Like, "name"},
                       {"c.active", db::Compare::Equal, "active"},
                       {"c.code || ' ' || c.name", db::Compare::Equal, "label"}},
            .fields = {{"code", TextRead::UpperCase}, {"name"}, {"remarks"}, {"active"}, {"strength"}},
            .checks = {MasterCheck::required("code", "code"), MasterCheck::unique("code", "Code"),
                       MasterCheck::required("name", "name"), MasterCheck::unique("name", "Name"),
                       MasterCheck::required("active", "active", MasterWarning::PleaseSelect),
                       MasterCheck::readable("strength", MasterWarning::InvalidNumber)},
            .guards = {{"kit_paint", "colour_id"}},
            .placeholder = MasterPlaceholder{"code", "N/A"},
            .stamps = {.created = true, .changed = true},
            .rights =
                MasterRights{MasterRights::allowOnly(MasterAction::Save, {pelmora::common::Role::SystemSupport,
                                                                          pelmora::common::Role::Receptionist}),
                             MasterRights::allowOnly(MasterAction::Delete, {pelmora::common::Role::SystemSupport,
                                                                            pelmora::common::Role::Receptionist})},
        };
    }

    // Builds a new store on each call, for staff number 7, which is the number the stamp checks
    // look for. The table is taken by value and moved on, so a test can pass the same table to
    // several stores.
    MasterTableStore store(MasterTable table = colours(), const QString& role = "RC")
    {
        return MasterTableStore(db(), std::move(table), {pelmora::common::Role::fromStored(role), 7});
    }

    // Passes all the standard checks as long as the code and name are filled and free. Its two
    // blanks differ: remarks is an empty text and strength a null variant, and the first test
    // expects them stored as empty text and NULL.
    static MasterValues colour(const QString& code, const QString& name)
    {
        return {{"code", code}, {"name", name}, {"remarks", ""}, {"active", "A"}, {"strength", QVariant()}};
    }

    // Inserts past the store, so no check, right or stamp applies. Seeded rows therefore start
    // with NULL in update_staff, and a 7 found there later can only come from a save.
    qint64 addColour(const QString& code, const QString& name)
    {
        return db::insertReturningId(db(), "kit_colour", {{"code", code}, {"name", name}, {"active", "A"}});
    }

    // Reads the table directly, so unlike listed() it includes the placeholder: the seeded rows
    // give BLU, N/A, RED.
    QStringList codes()
    {
        db::Query q(db(), "SELECT code FROM kit_colour ORDER BY code");
        q.exec();
        QStringList found;
        while (q.next())
            found << q.text(0);
        return found;
    }

    // The query comes back from list() ready to step through, so there is no exec() here. It is
    // also used after the temporary store that made it is gone.
    QStringList listed(const MasterValues& criteria)
    {
        db::Query q = store().list(criteria);
        QStringList found;
        while (q.next())
            found << q.text("code");
        return found;
    }

    qint64 placeholderId = 0;
    qint64 blueId = 0;
    qint64 redId = 0;
};

} // namespace

// The code "  ab1 " is stored as "AB1" because its field is declared with TextRead::UpperCase,
// while " Sky blue " loses only its outer blanks. The row is looked up by the returned id, so a
// wrong id fails the test as well.
TEST_F(MasterTableStoreTest, NewRowIsReadAsDeclaredStampedAndItsOwnIdReturned)
{
    const MasterSaveOutcome outcome = store().save(colour("  ab1 ", " Sky blue "), std::nullopt);
    ASSERT_EQ(outcome.result, Result::Saved);

    db::Query q(
        db(),
        "SELECT code, name, remarks, strength, system_staff, system_date, update_staff FROM kit_colour WHERE id = :id");
    q.bind(":id", outcome.id).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text("code"), "AB1");
    EXPECT_EQ(q.text("name"), "Sky blue");
    EXPECT_FALSE(q.isNull("remarks")) << "a blank remark is the empty text";
    EXPECT_TRUE(q.isNull("strength"));
    // Staff 7 comes from store(). A new row gets only the created stamps; update_staff stays NULL
    // until the row is saved again.
    EXPECT_EQ(q.int64("system_staff"), 7);
    EXPECT_TRUE(q.dateTime("system_date").isValid());
    EXPECT_TRUE(q.isNull("update_staff"));
}

// Several cases break more than one rule, so that they show which check speaks first. With code
// "blu" and an empty name, the code is present but "BLU" belongs to another row, so the refusal is
// about the code and the missing name is not mentioned.
TEST_F(MasterTableStoreTest, ChecksRefuseInTheirOrderWithTheScreensWords)
{
    struct Case {
        const char* name;
        MasterValues values;
        MasterRefusal refusal;
    };
    MasterValues unreadableStrength = colour("GRN", "Green");
    // The typed text is kept beside the field, and the refusal carries that text ("abc") where the
    // other refusals carry the caption given to the check.
    unreadableStrength.setUnreadable("strength", "abc");
    MasterValues noActive = colour("GRN", "Green");
    noActive.set("active", "");
    const Case cases[] = {
        {"code empty before everything", colour(" ", ""), {"code", MasterWarning::PleaseEnter, "code"}},
        {"code of another row, any case", colour("blu", ""), {"code", MasterWarning::AlreadyExisted, "Code"}},
        {"name empty after the code", colour("GRN", ""), {"name", MasterWarning::PleaseEnter, "name"}},
        {"name of another row, other case", colour("GRN", "BLUE"), {"name", MasterWarning::AlreadyExisted, "Name"}},
        {"status not chosen", noActive, {"active", MasterWarning::PleaseSelect, "active"}},
        {"unreadable number names what was typed",
         unreadableStrength,
         {"strength", MasterWarning::InvalidNumber, "abc"}},
    };
    for (const Case& c : cases) {
        const MasterSaveOutcome outcome = store().save(c.values, std::nullopt);
        EXPECT_EQ(outcome.result, Result::Refused) << c.name;
        EXPECT_EQ(outcome.refusal, c.refusal) << c.name;
    }
    // GRN is absent, so none of the refused saves left a row behind.
    EXPECT_EQ(codes(), QStringList({"BLU", "N/A", "RED"}));
}

// An id turns the save into a change of that row, and the duplicate checks must skip it, or a row
// could never be saved with its own code and name. The third save asks for RED, which is another
// row's code, and is refused even though the name "Blue" is its own.
TEST_F(MasterTableStoreTest, DuplicateChecksLeaveTheEditedRowOut)
{
    EXPECT_EQ(store().save(colour("BLU", "Blue"), blueId).result, Result::Saved) << "saved unchanged";
    EXPECT_EQ(store().save(colour("blu", "BLUE"), blueId).result, Result::Saved) << "its own values in another case";
    const MasterSaveOutcome taken = store().save(colour("RED", "Blue"), blueId);
    EXPECT_EQ(taken.refusal, (MasterRefusal{"code", MasterWarning::AlreadyExisted, "Code"}));

    // The seeded row had no update_staff, so the 7 shows that changing a row writes the changed
    // stamp.
    db::Query q(db(), "SELECT update_staff FROM kit_colour WHERE id = :id");
    q.bind(":id", blueId).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.int64(0), 7);
}

TEST_F(MasterTableStoreTest, AValueSavedByAnotherUserBetweenCheckAndWriteIsRefusedWithTheCheckWords)
{
    // The last check writes the same code as another user would, after the duplicate check passed:
    // the unique index refuses the insert, and the refusal is the check's own.
    MasterTable table = colours();
    // Appended, so it runs after the uniqueness check of the code has found GRN free. It returns
    // an empty optional, which means no objection; its insert is the whole point.
    table.checks.append(MasterCheck::custom([](db::Database& db, const MasterValues&, std::optional<qint64>) {
        db::insertReturningId(db, "kit_colour", {{"code", "GRN"}, {"name", "Other green"}, {"active", "A"}});
        return std::optional<MasterRefusal>();
    }));
    const MasterSaveOutcome outcome = store(table).save(colour("grn", "Green"), std::nullopt);
    EXPECT_EQ(outcome.result, Result::Refused);
    EXPECT_EQ(outcome.refusal, (MasterRefusal{"code", MasterWarning::AlreadyExisted, "Code"}));
    // GRN is missing although the custom check did insert it: that insert ran inside the save's
    // transaction and was undone with it.
    EXPECT_EQ(codes(), QStringList({"BLU", "N/A", "RED"}));
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(MasterTableStoreTest, AFailingStatementOfTheTabLeavesNothingWritten)
{
    MasterTable table = colours();
    // The hook receives the id of the row just written, for a new row as well as a changed one. No
    // colour has the id -1, so for the name "Broken" the second insert breaks the foreign key
    // after the first has succeeded.
    table.afterWrite = [](db::Database& db, qint64 id, const MasterValues& values, const MasterSession&) {
        db::execute(db, "INSERT INTO kit_paint (colour_id) VALUES (:id)", {{":id", id}});
        if (values.text("name") == "Broken")
            db::execute(db, "INSERT INTO kit_paint (colour_id) VALUES (-1)");
    };
    // One failing save is an insert and the other an update. Both the colour and the first paint
    // row must disappear, which the three checks below confirm.
    EXPECT_THROW(store(table).save(colour("GRN", "Broken"), std::nullopt), db::DbError);
    EXPECT_THROW(store(table).save(colour("BLU", "Broken"), blueId), db::DbError);
    EXPECT_EQ(codes(), QStringList({"BLU", "N/A", "RED"}));
    EXPECT_EQ(count("SELECT count(*) FROM kit_colour WHERE name = 'Broken'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM kit_paint"), 0);
    EXPECT_EQ(db().transactionDepth(), 0);

    // The same hook without the failing branch leaves one paint row under saved.id, so the id
    // given to the hook and the id returned are the same.
    const MasterSaveOutcome saved = store(table).save(colour("GRN", "Green"), std::nullopt);
    ASSERT_EQ(saved.result, Result::Saved);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kit_paint WHERE colour_id = %1").arg(saved.id)), 1);
}

// Saving with the id of a deleted row must not bring the row back as a new one, which is why the
// list of codes is checked as well as the two outcomes.
TEST_F(MasterTableStoreTest, ARowDeletedMeanwhileIsGoneNotSaved)
{
    db::execute(db(), "DELETE FROM kit_colour WHERE id = :id", {{":id", redId}});
    EXPECT_EQ(store().save(colour("RED", "Red"), redId).result, Result::Gone);
    EXPECT_EQ(store().remove(redId), MasterDeleteOutcome::Gone);
    EXPECT_EQ(codes(), QStringList({"BLU", "N/A"}));
}

// A delete can be stopped at two points that give the same answer: a guard that finds the paint
// beforehand, or the database refusing the DELETE, which the store also reports as InUse instead
// of throwing.
TEST_F(MasterTableStoreTest, ARecordInUseIsKeptByItsGuardOrElseByTheForeignKey)
{
    db::execute(db(), "INSERT INTO kit_paint (colour_id) VALUES (:id)", {{":id", blueId}});
    EXPECT_TRUE(store().isInUse(blueId));
    EXPECT_EQ(store().remove(blueId), MasterDeleteOutcome::InUse);

    // A reference that the guards do not see (made after they looked): the foreign key keeps it.
    MasterTable unguarded = colours();
    unguarded.guards.clear();
    EXPECT_FALSE(store(unguarded).isInUse(blueId));
    EXPECT_EQ(store(unguarded).remove(blueId), MasterDeleteOutcome::InUse);
    EXPECT_EQ(db().transactionDepth(), 0);

    // No paint refers to red, so neither the guard nor the foreign key holds it.
    EXPECT_FALSE(store().isInUse(redId));
    EXPECT_EQ(store().remove(redId), MasterDeleteOutcome::Deleted);
    EXPECT_EQ(codes(), QStringList({"BLU", "N/A"}));
}

TEST_F(MasterTableStoreTest, OnlyTheRolesOfTheRightsWriteAndThePlaceholderNeverChanges)
{
    // The values are valid and red is unused, so only the role can be the reason. "rc" fails where
    // the default "RC" succeeds: stored role codes are compared with regard to case.
    for (const char* role : {"Chm", "rc", "XYZ", ""}) {
        EXPECT_EQ(store(colours(), role).save(colour("GRN", "Green"), std::nullopt).result, Result::NotAllowed) << role;
        EXPECT_EQ(store(colours(), role).remove(redId), MasterDeleteOutcome::NotAllowed) << role;
    }
    // Here the role is allowed, and the placeholder is refused even when its values are unchanged.
    EXPECT_EQ(store().save(colour("N/A", "N/A"), placeholderId).result, Result::NotAllowed);
    EXPECT_EQ(store().remove(placeholderId), MasterDeleteOutcome::NotAllowed);
    EXPECT_EQ(codes(), QStringList({"BLU", "N/A", "RED"}));

    EXPECT_EQ(store(colours(), "SSD").save(colour("GRN", "Green"), std::nullopt).result, Result::Saved);
}

TEST_F(MasterTableStoreTest, ReservedRowsFoundByNameOrIdAreNeverChangedOrDeleted)
{
    MasterTable table = colours();
    // The two entries reserve rows by different columns: blue through its name, red through its
    // id. No paint refers to either, so the isInUse and InUse answers below come from the
    // reservation alone. A save reports Reserved, but a delete reports InUse.
    table.reserved = {{"name", "Blue"}, {"id", redId}};
    for (const qint64 id : {blueId, redId}) {
        EXPECT_EQ(store(table).save(colour("GRN", "Green"), id).result, Result::Reserved) << id;
        EXPECT_TRUE(store(table).isInUse(id)) << id;
        EXPECT_EQ(store(table).remove(id), MasterDeleteOutcome::InUse) << id;
    }
    EXPECT_EQ(codes(), QStringList({"BLU", "N/A", "RED"}));
    EXPECT_EQ(store(table).save(colour("GRN", "Green"), std::nullopt).result, Result::Saved)
        << "other rows are kept as usual";
}

TEST_F(MasterTableStoreTest, SearchTermsBindTheTypedPatternsAsTheyAre)
{
    MasterValues unreadable;
    // A criterion that could not be read must find nothing. If it were dropped instead, the list
    // would show every row, as it does with no criterion.
    unreadable.setUnreadable("code", "1_-__-____");
    struct Case {
        const char* name;
        MasterValues criteria;
        QStringList codes;
    };
    // A Like term without a wildcard has to match the whole value, so "B" finds nothing while "b%"
    // finds BLU in spite of the case. "%e%" fits both Blue and Red. The quote case finds nothing
    // because the text is bound as a value and no code equals it.
    const Case cases[] = {
        {"no criterion lists all but the hidden placeholder", {}, {"BLU", "RED"}},
        {"no wildcard is added", {{"code", "B"}}, {}},
        {"the user's own wildcard", {{"code", "b%"}}, {"BLU"}},
        {"two terms", {{"name", "%e%"}, {"active", "A"}}, {"BLU", "RED"}},
        {"an expression of the code", {{"label", "RED Red"}}, {"RED"}},
        {"a quote stays a value", {{"code", "' OR 1=1 --"}}, {}},
        {"a criterion that could not be read finds nothing", unreadable, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.criteria), c.codes) << c.name;
}
