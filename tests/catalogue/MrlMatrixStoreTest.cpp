/*
 * Checks what the MRL matrix store writes when it saves, copies and removes a matrix, and what it
 * refuses. The fixture holds one matrix with single members, group members and values, and a
 * second one that shares an item with it, so that a change reaching too far is noticed. Tests call
 * the store and then read the tables with their own SQL, turning members and values into short
 * text keys that can be compared as lists. The last test runs two savers in threads against a
 * database of its own.
 */
#include "MrlRows.h"

#include "db/DbError.h"
#include "support/ConcurrentDatabase.h"

#include <QRegularExpression>
#include <thread>

using namespace pelmora::catalogue;

namespace pelmora::test {

namespace {

class MrlMatrixStoreTest : public MrlRows {
protected:
    // Lead is a member twice, singly and through Metals, and only the single membership has a
    // value. Tin belongs to both matrices with different values, so deleting by item without the
    // matrix would show up in Fruit.
    MrlMatrixStoreTest()
    {
        rice = addMatrix("Rice", 1);
        addMember(rice, lead);
        addMember(rice, tin);
        addGroupMember(rice, metals, lead);
        addGroupMember(rice, metals, zinc);
        leadValue = addValue(rice, lead, 0.5, 3);
        addValue(rice, tin, 1.5, 0);
        addValue(rice, zinc, 2.5, 1, "N", metals);
        other = addMatrix("Fruit", 1);
        addMember(other, tin);
        addValue(other, tin, 9, 4);
    }

    // The description has spaces at both ends to show the trimming, and a status of N with halfMrl
    // set gives the header test values to look for. An id of nullopt asks for a new matrix.
    MrlMatrixRecord record(std::optional<qint64> id, const QString& name, std::optional<qint64> currency = 1)
    {
        return {.id = id,
                .name = name,
                .description = " Milled rice ",
                .currencyId = currency,
                .status = "N",
                .halfMrl = true};
    }
    static MatrixAssignment tree(QSet<qint64> items, QSet<std::pair<qint64, qint64>> members)
    {
        return {std::move(items), std::move(members)};
    }
    // A single member reads i<item> and a group member d<group>-<item>. The rows are sorted as
    // text, so d keys come before i keys, and expected lists have to be written in that order.
    QStringList membersOf(qint64 matrix)
    {
        QStringList found;
        db::Query q(
            db(),
            "SELECT 'i' || item_id FROM matrix_mrl_item_individual WHERE matrix_mrl_id = :m"
            " UNION ALL SELECT 'd' || group_item_id || '-' || item_id FROM matrix_mrl_item_group WHERE matrix_mrl_id = :m ORDER BY 1");
        q.bind(":m", matrix).exec();
        while (q.next())
            found << q.text(0);
        return found;
    }
    // Each key goes on with the value, the detection counter and del_status. The cast may print
    // trailing zeros, which are cut so that one expected text fits either database: 0.5000/3/N
    // becomes 0.5/3/N and 9.0000/4/N becomes 9/4/N.
    QStringList valuesOf(qint64 matrix)
    {
        QStringList found;
        db::Query q(
            db(),
            "SELECT 'i' || item_id || '=' || CAST(mrl AS varchar(20)) || '/' || detected || '/' || del_status"
            " FROM matrix_mrl_item_individual_values WHERE matrix_mrl_id = :m"
            " UNION ALL SELECT 'd' || group_item_id || '-' || item_id || '=' || CAST(mrl AS varchar(20)) || '/' || detected || '/' || del_status"
            " FROM matrix_mrl_item_group_values WHERE matrix_mrl_id = :m ORDER BY 1");
        q.bind(":m", matrix).exec();
        while (q.next())
            found << q.text(0).replace(QRegularExpression("\\.?0+/"), "/");
        return found;
    }
    // Build the same keys as the two queries above, so a change of format has to be made in both
    // places.
    QString i(qint64 item) { return "i" + QString::number(item); }
    QString d(qint64 group, qint64 item) { return "d" + QString::number(group) + "-" + QString::number(item); }

    qint64 rice = 0, other = 0, leadValue = 0;
};

} // namespace

TEST_F(MrlMatrixStoreTest, SaveChecksNameCountryAndDuplicatesInThatOrder)
{
    const struct {
        const char* name;
        MrlMatrixRecord record;
        MrlOutcome outcome;
    } cases[] = {
        {"blank name", record(std::nullopt, "   "), MrlOutcome::NoName},
        {"no country chosen", record(std::nullopt, "Maize", std::nullopt), MrlOutcome::NoCountry},
        {"a currency that is gone", record(std::nullopt, "Maize", 999), MrlOutcome::NoCountry},
        {"same name and currency, case ignored", record(std::nullopt, " rice "), MrlOutcome::Duplicate},
        {"another matrix renamed to it", record(other, "RICE"), MrlOutcome::Duplicate},
        {"same name with another currency", record(std::nullopt, "Rice", 2), MrlOutcome::Done},
        {"its own name", record(rice, "Rice"), MrlOutcome::Done},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store().save(c.record, tree({lead}, {})).outcome, c.outcome) << c.name;
    // Rice and Fruit come from the fixture and the third is Rice with currency 2. The refused
    // records added nothing.
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl"), 3) << "only the accepted new matrix was added";
}

TEST_F(MrlMatrixStoreTest, SaveWritesTheHeaderAndMakesTheMembersWhatTheTreeHolds)
{
    // This tree drops Tin and the Zinc of Metals and keeps both memberships of Lead. Their values
    // must go with them, while the single Lead keeps 0.5 with its counter of 3.
    const MrlWrite written = store().save(record(rice, "Rice"), tree({lead}, {{metals, lead}}));
    ASSERT_EQ(written.outcome, MrlOutcome::Done);
    EXPECT_EQ(written.id, rice);
    EXPECT_EQ(
        text(
            "SELECT description || '|' || country || '|' || status || '|' || half_mrl || '|' || update_staff FROM matrix_mrl WHERE id = :id",
            rice),
        "Milled rice|THAILAND|N|Y|7")
        << "country copied from the currency, the stamps";
    EXPECT_EQ(membersOf(rice), QStringList({d(metals, lead), i(lead)}));
    EXPECT_EQ(valuesOf(rice), QStringList({i(lead) + "=0.5/3/N"}))
        << "kept members keep their values; the others lose theirs";
    // The id is compared as well as the value: the row must have been left in place, not deleted
    // and written again.
    EXPECT_EQ(number("SELECT id FROM matrix_mrl_item_individual_values WHERE item_id = :id AND matrix_mrl_id = "
                         + QString::number(rice),
                     lead),
              leadValue);
    EXPECT_EQ(valuesOf(other), QStringList({i(tin) + "=9/4/N"})) << "other matrices untouched";

    // The same matrix is saved once more with nothing in the tree, which is a valid save that
    // clears it and not a refusal.
    ASSERT_EQ(store().save(record(rice, "Rice"), tree({}, {})).outcome, MrlOutcome::Done);
    EXPECT_TRUE(membersOf(rice).isEmpty());
    EXPECT_TRUE(valuesOf(rice).isEmpty()) << "an empty tree leaves no member and no value row";
}

TEST_F(MrlMatrixStoreTest, ANewMatrixGetsTheIdOfItsInsertAndAGoneOneIsSaidSo)
{
    const MrlWrite written = store().save(record(std::nullopt, "Maize"), tree({zinc}, {}));
    ASSERT_EQ(written.outcome, MrlOutcome::Done);
    EXPECT_EQ(text("SELECT name || '|' || system_staff FROM matrix_mrl WHERE id = :id", written.id), "Maize|7");
    EXPECT_EQ(membersOf(written.id), QStringList({i(zinc)}));
    // The id returned by the first save is handed back, so the store finds its own row and neither
    // adds a second one nor reports a duplicate.
    EXPECT_EQ(store().save(record(written.id, "Maize"), tree({zinc}, {})).outcome, MrlOutcome::Done)
        << "a second SAVE updates";

    // The header is removed behind the store's back. A save with the old id must then say Gone and
    // not bring the matrix back as a new row.
    db::execute(db(), "DELETE FROM matrix_mrl WHERE id = :id", {{":id", written.id}});
    EXPECT_EQ(store().save(record(written.id, "Maize"), tree({zinc}, {})).outcome, MrlOutcome::Gone);
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl WHERE name = 'Maize'"), 0);
}

TEST_F(MrlMatrixStoreTest, AFailingSaveOrCopyLeavesEverythingAsItWas)
{
    // Makes the database refuse any insert of Zinc as a group member, so that a write fails
    // partway. PostgreSQL needs a function and a trigger that calls it, while the SQLite trigger
    // holds the condition itself.
    const QString refuse =
        isPostgres()
            ? QStringLiteral("CREATE OR REPLACE FUNCTION refuse_member() RETURNS trigger LANGUAGE plpgsql AS"
                             " 'BEGIN IF NEW.item_id = %1 THEN RAISE EXCEPTION ''refused''; END IF; RETURN NEW; END'")
            : QStringLiteral("CREATE TRIGGER refuse_member BEFORE INSERT ON matrix_mrl_item_group WHEN NEW.item_id = %1"
                             " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    db::execute(db(), refuse.arg(zinc));
    if (isPostgres())
        db::execute(
            db(),
            "CREATE TRIGGER refuse_member BEFORE INSERT ON matrix_mrl_item_group FOR EACH ROW EXECUTE FUNCTION refuse_member()");
    const QStringList members = membersOf(rice);
    const QStringList values = valuesOf(rice);

    // Metals with Zinc is already stored, so this relies on the save inserting kept members again;
    // if it added only new ones, the trigger would not fire. The record also changes the name and
    // the tree drops Tin, and both must be undone.
    EXPECT_THROW(store().save(record(rice, "Renamed"), tree({lead}, {{metals, zinc}})), db::DbError);
    EXPECT_EQ(text("SELECT name FROM matrix_mrl WHERE id = :id", rice), "Rice");
    EXPECT_EQ(membersOf(rice), members);
    EXPECT_EQ(valuesOf(rice), values);

    // The copy meets the same refusal when it reaches Zinc, and the header it was making must not
    // remain.
    EXPECT_THROW(store().copy(rice), db::DbError);
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl"), 2) << "no copy";
}

TEST_F(MrlMatrixStoreTest, CopyTakesHeaderMembersAndValuesUnderATemporaryName)
{
    // The source is changed first so that copied fields can be told from reset ones: the copy has
    // status A although the source has N, but takes over the Y of half_mrl. Its country stays old,
    // where a save would have stored THAILAND from the currency.
    db::execute(db(), "UPDATE matrix_mrl SET status = 'N', half_mrl = 'Y' WHERE id = :id", {{":id", rice}});
    db::execute(db(), "UPDATE matrix_mrl_item_individual_values SET half_mrl = 'Y' WHERE id = :id",
                {{":id", leadValue}});
    const MrlWrite copied = store().copy(rice);
    ASSERT_EQ(copied.outcome, MrlOutcome::Done);
    EXPECT_EQ(
        text(
            "SELECT name || '|' || status || '|' || half_mrl || '|' || currency_id || '|' || country || '|' || description || '|' || system_staff"
            " FROM matrix_mrl WHERE id = :id",
            copied.id),
        QStringLiteral("TMP%1-Rice|A|Y|1|old|Rice limits|7").arg(copied.id));
    EXPECT_EQ(membersOf(copied.id), membersOf(rice));
    EXPECT_EQ(valuesOf(copied.id), valuesOf(rice)) << "values and detection counters";
    // One is the source's Lead value changed above, the other is its copy.
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl_item_individual_values WHERE half_mrl = 'Y'"), 2)
        << "the values' 1/2 MRL too";

    // A matrix without members or values is still copied, as a header alone.
    const qint64 empty = addMatrix("Empty", 2);
    const MrlWrite header = store().copy(empty);
    EXPECT_EQ(text("SELECT name FROM matrix_mrl WHERE id = :id", header.id),
              QStringLiteral("TMP%1-Empty").arg(header.id));
    EXPECT_TRUE(membersOf(header.id).isEmpty());

    db::execute(db(), "DELETE FROM matrix_mrl WHERE id = :id", {{":id", empty}});
    // The count is taken after the deletion, so an equal count afterwards means that copying the
    // missing matrix added no header.
    const qint64 before = count("SELECT count(*) FROM matrix_mrl");
    EXPECT_EQ(store().copy(empty).outcome, MrlOutcome::Gone);
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl"), before) << "nothing written, no other row renamed";
}

TEST_F(MrlMatrixStoreTest, DeleteTakesValuesMembersAndHeader)
{
    // Tin is in both matrices, so the check on Fruit shows that the removal kept to one matrix.
    // Removing it a second time reports Gone.
    EXPECT_EQ(store().remove(rice), MrlOutcome::Done);
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl WHERE name = 'Rice'"), 0);
    EXPECT_TRUE(membersOf(rice).isEmpty());
    EXPECT_TRUE(valuesOf(rice).isEmpty());
    EXPECT_EQ(valuesOf(other), QStringList({i(tin) + "=9/4/N"}));
    EXPECT_EQ(store().remove(rice), MrlOutcome::Gone);
}

TEST_F(MrlMatrixStoreTest, OnlySsdAndRcSaveCopyAndDelete)
{
    // Saving, copying and removing are tried with each role. LM and an unfamiliar XYZ are both
    // denied, so a role has to be one of the two named to be let in.
    for (const char* role : {"SSD", "RC", "LM", "XYZ"}) {
        const bool allowed = QString(role) == "SSD" || QString(role) == "RC";
        const MrlOutcome expected = allowed ? MrlOutcome::Done : MrlOutcome::Denied;
        EXPECT_EQ(store(role).save(record(other, "Fruit"), tree({tin}, {})).outcome, expected) << role;
        const MrlWrite copied = store(role).copy(other);
        EXPECT_EQ(copied.outcome, expected) << role;
        // An allowed role removes the copy it has just made, while a denied one has no copy and
        // tries Fruit itself. Either way the two matrices of the fixture are left at the end.
        if (allowed)
            EXPECT_EQ(store(role).remove(copied.id), MrlOutcome::Done) << role;
        else
            EXPECT_EQ(store(role).remove(other), MrlOutcome::Denied) << role;
    }
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl"), 2);
}

TEST_F(MrlMatrixStoreTest, MembersShowActiveRowsOnlyAndGroupsWithTheirItems)
{
    // Tin is a single member, so its entry disappears while Metals still shows Lead and Zinc. An
    // entry's text is the name followed by the code.
    db::execute(db(), "UPDATE item_maintance SET active = 'N' WHERE id = :id", {{":id", tin}});
    const MatrixContent shown = store().members(rice);
    EXPECT_EQ(shown.items, QList<MemberEntry>({{lead, "Lead PB-01"}}));
    ASSERT_EQ(shown.groups.size(), 1);
    EXPECT_EQ(shown.groups.at(0).members, QList<MemberEntry>({{lead, "Lead PB-01"}, {zinc, "Zinc ZN-01"}}));
    // Both members of Metals that belong to this matrix are now inactive, so there is nothing left
    // to show under the group.
    db::execute(db(), "UPDATE item_maintance SET active = 'N' WHERE id IN (:a, :b)", {{":a", lead}, {":b", zinc}});
    EXPECT_TRUE(store().members(rice).groups.isEmpty()) << "a group without an active member is left out";
}

// Two users save one matrix with different trees at the same moment, again and again: each save
// waits for the other, so the matrix always ends with one whole tree.
TEST_F(MrlMatrixStoreTest, TwoUsersSavingOneMatrixEndWithOneTreeNeverAMix)
{
    ConcurrentDatabase shared(database());
    const qint64 matrix = db::insertReturningId(shared.db(), "matrix_mrl",
                                                {{"name", "Shared"},
                                                 {"currency_id", 1},
                                                 {"status", "A"},
                                                 {"system_staff", 1},
                                                 {"system_date", shared.db().serverNow()}});
    // The catalogue rows of the fixture live in the test's own database; the shared one gets its own.
    const qint64 method = db::insertReturningId(shared.db(), "method",
                                                {{"code", "M"}, {"name", "M"}, {"short_name", "M"}, {"active", "A"}});
    const qint64 type = db::insertReturningId(shared.db(), "item_type", {{"code", "T"}, {"name", "T"}});
    QList<qint64> items;
    for (int n = 0; n < 6; ++n)
        items << db::insertReturningId(shared.db(), "item_maintance",
                                       {{"code", "C" + QString::number(n)},
                                        {"name", "N" + QString::number(n)},
                                        {"method_id", method},
                                        {"staff_id", 1},
                                        {"item_type_id", type},
                                        {"active", "A"},
                                        {"system_staff", 1},
                                        {"system_date", shared.db().serverNow()}});
    // The two trees share no item, so a mix can be recognised. If both saves deleted first and
    // then both inserted, the matrix would hold all six items and equal neither set.
    const MatrixAssignment first = tree({items[0], items[1], items[2]}, {});
    const MatrixAssignment second = tree({items[3], items[4], items[5]}, {});
    QString failure;
    const auto user = [&](const MatrixAssignment& members) {
        // An exception that leaves a thread function ends the whole program, so a database error
        // is kept as text and reported after the threads are done.
        try {
            // Each thread opens a connection of its own, so the two saves meet in the database and
            // not in a shared object. The role is RC because a role without the right would be
            // denied before writing anything.
            std::unique_ptr<db::Database> connection = shared.connect();
            MrlMatrixStore users(*connection, {pelmora::common::Role::fromStored("RC"), 1});
            for (int round = 0; round < 10; ++round)
                users.save({.id = matrix, .name = "Shared", .currencyId = 1}, members);
        } catch (const db::DbError& error) {
            failure = error.logText();
        }
    };
    std::thread a(user, first);
    std::thread b(user, second);
    // The lambda uses locals of this test by reference, so both threads must end before those go.
    // The ASSERT comes after the joins because returning with a thread not joined would end the
    // program.
    a.join();
    b.join();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    db::Query q(shared.db(),
                "SELECT item_id FROM matrix_mrl_item_individual WHERE matrix_mrl_id = :m ORDER BY item_id");
    q.bind(":m", matrix).exec();
    QSet<qint64> held;
    while (q.next())
        held.insert(q.int64(0));
    // Which save came last is not fixed, so either tree is accepted, but it has to be whole.
    EXPECT_TRUE(held == first.items || held == second.items);
}

} // namespace pelmora::test
