/*
 * Checks searching items and groups by patterns, listing the choices for the boxes and saving many
 * edited rows in one call. The rows helper puts records in and reads columns back, on the same
 * connection as the store under test. The save tests take a row as found, alter its edited half
 * and hand both halves to save, which needs the values as found to tell what the user changed and
 * whether somebody else changed the same value. The outcome is then compared with the stored
 * columns, so a wrong count and a wrong write both show.
 */
#include "catalogue/ItemBulkUpdate.h"
#include "ItemBulkRows.h"
#include "db/DbError.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pelmora::catalogue;

namespace pelmora::test {

namespace {

class ItemBulkUpdateTest : public DbTest {
protected:
    QStringList codesFound(const ItemBulkCriteria& criteria)
    {
        QStringList codes;
        for (const ItemBulkRow& row : store.search(criteria))
            codes << row.code;
        return codes;
    }
    // The row as found, to change and save.
    ItemBulkChange change(qint64 id, bool groups = false)
    {
        // The pattern % matches any code, and the id then picks the row wanted. The two copies of
        // row.values are the values as found and the values to edit, so nothing counts as changed
        // until a test alters the second one.
        for (const ItemBulkRow& row : store.search({.code = "%", .groups = groups})) {
            if (row.id == id)
                return {row.id, row.code, row.values, row.values};
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, so an empty change
        // still has to be returned.
        ADD_FAILURE() << "not found: " << id;
        return {};
    }
    static QStringList texts(const workflow::MasterChoices& choices)
    {
        QStringList shown;
        for (const auto& [id, text] : choices)
            shown << text;
        return shown;
    }

    ItemBulkRows rows{db()};
    ItemBulkUpdate store{db()};
};

} // namespace

TEST_F(ItemBulkUpdateTest, CriteriaArePatternsAsTyped)
{
    rows.item("A001", "Acetic acid");
    rows.item("A002", "Arsenic");
    rows.item("B001", "Benzoic acid", rows.metals);
    rows.item("A003", "Ascorbic acid", rows.oldMethod);
    rows.item("A004", "Amino acid", 0, "N");
    rows.group("G001", "Acid group");
    // Arsenic gets the micro type only here, so that Micro% has exactly one item to find.
    db::execute(db(), "UPDATE item_maintance SET item_type_id = :micro WHERE code = 'A002'", {{":micro", rows.micro}});

    // The whole list is compared, order included, so each case also shows what must be left out.
    // A00 finds nothing although A001 to A003 begin with it.
    const struct {
        ItemBulkCriteria criteria;
        QStringList found;
    } cases[] = {
        {{.code = "A%", .name = "%acid%"}, {"A001", "A003"}}, // both, by name; the inactive item left out
        {{.code = "A00"}, {}},                                // no wildcard added
        {{.code = "   "}, {}},                                // blanks are a criterion too
        {{.type = "Micro%"}, {"A002"}},
        {{.method = "metals met01"}, {"B001"}}, // name, a blank and code; case ignored
        {{.staff = "Som%"}, {"A001", "A002", "A003", "B001"}},
        {{.name = "%acid%", .type = "Micro%", .groups = true}, {"G001"}}, // no type for groups
    };
    for (const auto& c : cases)
        EXPECT_EQ(codesFound(c.criteria), c.found) << c.criteria.code.toStdString() << c.criteria.name.toStdString();
    // The type does not count for groups, so a type alone leaves no criterion, while a name of one
    // blank is one.
    EXPECT_TRUE((ItemBulkCriteria{.type = "x", .groups = true}.isEmpty()));
    EXPECT_FALSE(ItemBulkCriteria{.name = " "}.isEmpty());
}

TEST_F(ItemBulkUpdateTest, ListsLeaveOutGroupingAndThePlaceholderAnalyst)
{
    const ItemBulkLists lists = store.lists();
    EXPECT_EQ(texts(lists.types), QStringList({"Chemistry", "Microbiology", "Service"}));
    // Former and Old method appear in the search lists only: rows that carry them can still be
    // found, but they are not offered for a new assignment.
    EXPECT_EQ(texts(lists.searchStaff), QStringList({"ADMINISTRATOR", "Former", "Somchai"}));
    EXPECT_EQ(texts(lists.activeStaff), QStringList({"ADMINISTRATOR", "Somchai"}));
    EXPECT_EQ(texts(lists.searchMethods), QStringList({"Metals MET01", "Old method OLD01", "Pesticides PES01"}));
    EXPECT_EQ(texts(lists.activeMethods), QStringList({"Metals MET01", "Pesticides PES01"}));
    EXPECT_EQ(texts(lists.units), QStringList({"mg/kg", "ppm"}));
}

TEST_F(ItemBulkUpdateTest, OnlyTheChangedValuesAreWritten)
{
    const qint64 item = rows.item("A001", "Acetic acid");
    ItemBulkChange row = change(item);
    row.edited.methodId = rows.metals;
    // The LOD is kept in mdl and its unit in mdlunit. A cleared number has to arrive there as
    // NULL, unlike a cleared unit.
    row.edited.lod = std::nullopt;
    row.edited.lodUnit.clear();
    row.edited.uValue = 0.5;
    // Another user changes the LOQ, which this save does not touch.
    db::execute(db(), "UPDATE item_maintance SET loq = 7 WHERE id = :id", {{":id", item}});

    const ItemBulkOutcome outcome = store.save({row}, false);
    EXPECT_EQ(outcome.saved, 1);
    EXPECT_TRUE(outcome.changedByOthers.isEmpty());
    EXPECT_EQ(rows.value("item_maintance", "method_id", item).toLongLong(), rows.metals);
    EXPECT_TRUE(rows.value("item_maintance", "mdl", item).isNull());
    EXPECT_EQ(rows.value("item_maintance", "mdlunit", item).toString(), "")
        << "an empty unit is stored as an empty text";
    EXPECT_FALSE(rows.value("item_maintance", "mdlunit", item).isNull());
    EXPECT_DOUBLE_EQ(rows.value("item_maintance", "u_value", item).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(rows.value("item_maintance", "loq", item).toDouble(), 7);
    EXPECT_EQ(rows.value("item_maintance", "staff_id", item).toLongLong(), rows.somchai);
}

TEST_F(ItemBulkUpdateTest, GroupsWriteNeitherTypeNorUnits)
{
    const qint64 group = rows.group("G001", "Acid group");
    ItemBulkChange row = change(group, true);
    row.edited.typeId = rows.micro;
    row.edited.lodUnit = "ppm";
    // These two edits alone do not make a group row changed. They stay in row.edited for the save
    // below, which has to pass over them: the stored type remains 1.
    EXPECT_FALSE(row.changes(true));
    row.edited.staffId = rows.former;
    row.edited.loq = 0.25;
    EXPECT_EQ(store.save({row}, true).saved, 1);
    EXPECT_EQ(rows.value("group_item_maintance", "item_type_id", group).toLongLong(), 1);
    EXPECT_EQ(rows.value("group_item_maintance", "staff_id", group).toLongLong(), rows.former);
    EXPECT_DOUBLE_EQ(rows.value("group_item_maintance", "loq", group).toDouble(), 0.25);
}

TEST_F(ItemBulkUpdateTest, ARowChangedByAnotherUserIsSkippedAndNamed)
{
    const qint64 acetic = rows.item("A001", "Acetic acid");
    const qint64 arsenic = rows.item("A002", "Arsenic");
    ItemBulkChange first = change(acetic);
    ItemBulkChange second = change(arsenic);
    first.edited.lod = 0.5;
    second.edited.lod = 0.5;
    const auto other = database().openAnotherConnection();
    // The stored mdl becomes 9 after second was read, so it no longer matches the value as found
    // and the 0.5 is not written. The row of first still matches and is saved.
    db::execute(*other, QStringLiteral("UPDATE item_maintance SET mdl = 9 WHERE id = %1").arg(arsenic));

    const ItemBulkOutcome outcome = store.save({first, second}, false);
    EXPECT_EQ(outcome.saved, 1);
    EXPECT_EQ(outcome.changedByOthers, QStringList({"A002"}));
    EXPECT_DOUBLE_EQ(rows.value("item_maintance", "mdl", acetic).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(rows.value("item_maintance", "mdl", arsenic).toDouble(), 9);
}

TEST_F(ItemBulkUpdateTest, AFailingRowLeavesEveryRowAsItWas)
{
    const qint64 acetic = rows.item("A001", "Acetic acid");
    const qint64 arsenic = rows.item("A002", "Arsenic");
    ItemBulkChange first = change(acetic);
    ItemBulkChange second = change(arsenic);
    first.edited.lod = 0.5;
    second.edited.methodId = 999999; // no such method

    // The edit in first is valid by itself, yet its 0.5 must not remain: mdl reads 1 afterwards. A
    // depth of 0 shows that the failed save left no transaction open, in which later statements on
    // this connection would otherwise run.
    EXPECT_THROW(store.save({first, second}, false), db::DbError);
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_DOUBLE_EQ(rows.value("item_maintance", "mdl", acetic).toDouble(), 1);
    EXPECT_EQ(rows.value("item_maintance", "method_id", arsenic).toLongLong(), rows.pesticides);
}

} // namespace pelmora::test
