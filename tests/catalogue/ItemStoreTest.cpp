/*
 * Checks how a single catalogue item is saved, listed and deleted through the item store, reading
 * the stored columns back by SQL. A test builds a complete record, changes what it is about and
 * saves it; without an id the save inserts, with one it updates that item. Saves meant to succeed
 * go through savedItem, which gives the id, whereas refusals call save directly and look at the
 * outcome. The expected codes and counts are written out exactly, so they rely on a test starting
 * without items.
 */
#include "CatalogueRows.h"
#include "support/StaffFixtures.h"

#include <functional>

using namespace pelmora::catalogue;
using Result = CatalogueSaveOutcome::Result;

namespace pelmora::test {

namespace {

class ItemStoreTest : public CatalogueRows {
protected:
    QString codeOf(qint64 id) { return text("SELECT code FROM item_maintance WHERE id = :id", id); }
};

} // namespace

TEST_F(ItemStoreTest, NewItemsTakeTheNextCodeOfTheirCategoryTwoApart)
{
    // The tail ABCD is no number, so it neither starts the series nor breaks it. Lead gets 0001
    // and Cadmium 0001 + 2 = 0003, while E. coli begins at 0001 again because each category counts
    // for itself.
    addItem(QStringLiteral("CHEM01-ABCD"), methodId, chemId);
    const qint64 first = savedItem(item(QStringLiteral("Lead"), chemId));
    const qint64 second = savedItem(item(QStringLiteral("Cadmium"), chemId));
    const qint64 micro = savedItem(item(QStringLiteral("E. coli"), microId));
    EXPECT_EQ(codeOf(first), "CHEM01-0001") << "a code without a four-digit tail has no place in the series";
    EXPECT_EQ(codeOf(second), "CHEM01-0003");
    EXPECT_EQ(codeOf(micro), "MICROB-0001");
    EXPECT_EQ(text("SELECT system_staff FROM item_maintance WHERE id = :id", first), QString::number(userId));
}

TEST_F(ItemStoreTest, AStoredItemKeepsItsCodeInUpperCaseUnlessItMovesToAnotherCategory)
{
    // Stored in lower case, so that the save has something to turn into upper case while the
    // number 0041 stays.
    const qint64 stored = addItem(QStringLiteral("chem01-0041"), methodId, chemId);
    savedItem(item(QStringLiteral("Lead"), chemId), stored);
    EXPECT_EQ(codeOf(stored), "CHEM01-0041");
    EXPECT_EQ(text("SELECT system_staff FROM item_maintance WHERE id = :id", stored), "1") << "the creator stays";

    // The highest number in the category is now 41, so the next code ends in 41 + 2 = 43.
    const qint64 next = savedItem(item(QStringLiteral("Zinc"), chemId));
    EXPECT_EQ(codeOf(next), "CHEM01-0043") << "the series counts the codes of the category's items";

    // The move gives up the number 0041. The item takes a new code from the series of the other
    // category, which has no items yet and so starts at 0001.
    savedItem(item(QStringLiteral("Lead"), microId), stored);
    EXPECT_EQ(codeOf(stored), "MICROB-0001");
}

TEST_F(ItemStoreTest, ValuesAreStoredAsTheTabSendsThem)
{
    // Both the name and the MRL are given outer blanks. The name loses them on saving and the MRL
    // keeps them, so code that compares stored MRL values has to expect blanks.
    ItemRecord record = item(QStringLiteral(" O'Brien test "), chemId, QStringLiteral("12.349"));
    record.mrl = QStringLiteral(" 0.01 ");
    record.lodUnit = QStringLiteral("mg/kg");
    record.fontStyle = 3;
    record.groupItem = true;
    record.nameShown = false;
    const qint64 id = savedItem(record);
    db::Query q(
        db(),
        "SELECT name, price, mdl, loq, unit_id, sample_id, commodity_id, mrl, mdlunit, loqunit, font_style, flag_group, item_visible"
        " FROM item_maintance WHERE id = :id");
    q.bind(":id", id).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0), "O'Brien test");
    // Rounding 12.349 to two decimals would give 12.35.
    EXPECT_DOUBLE_EQ(q.real(1), 12.34) << "cut, not rounded";
    // Columns 2 to 6 are mdl, loq, unit_id, sample_id and commodity_id. What was left empty has to
    // be NULL there, since a 0 would read as a real limit or id. The empty unit text in loqunit is
    // stored as an empty text instead.
    for (int column : {2, 3, 4, 5, 6})
        EXPECT_TRUE(q.isNull(column)) << column;
    EXPECT_EQ(q.text(7), " 0.01 ") << "as typed";
    EXPECT_EQ(q.text(8), "mg/kg");
    EXPECT_EQ(q.text(9), "");
    EXPECT_EQ(q.int64(10), 3);
    // The two switches are stored as letters: groupItem true gives Y in flag_group, and nameShown
    // false gives N in item_visible.
    EXPECT_EQ(q.text(11), "Y");
    EXPECT_EQ(q.text(12), "N");

    record.price = QStringLiteral("12");
    savedItem(record, id);
    EXPECT_EQ(text("SELECT price FROM item_maintance WHERE id = :id", id).toDouble(), 12.0);
}

TEST_F(ItemStoreTest, SaveRefusesInTheTabsOrder)
{
    struct Case {
        const char* name;
        // Each change spoils a fresh valid record, so the refusal can only come from what the
        // change did.
        std::function<void(ItemRecord&)> change;
        workflow::MasterRefusal expected;
    };
    const auto please = workflow::MasterWarning::PleaseEnter;
    const auto select = workflow::MasterWarning::PleaseSelect;
    const auto invalid = workflow::MasterWarning::Invalid;
    // Where a case spoils two values, the expected refusal names the one checked first: name
    // before price, price before LOD, LOD before LOQ, method before analyst. A choice with neither
    // id nor text asks the user to select; a text without an id matches no entry and is invalid.
    const Case cases[] = {
        {"no name, no price",
         [](ItemRecord& r) {
             r.name = "  ";
             r.price.clear();
         },
         {"name", please, "name"}},
        {"no price", [](ItemRecord& r) { r.price = " "; }, {"price", please, "price"}},
        {"price with a comma",
         [](ItemRecord& r) {
             r.price = "1,5";
             r.lod = "x";
         },
         {"price", please, "price in number format"}},
        {"price with two points",
         [](ItemRecord& r) { r.price = "1.2.3"; },
         {"price", please, "price in number format"}},
        {"currency sign", [](ItemRecord& r) { r.price = "$12"; }, {"price", please, "price in number format"}},
        {"LOD",
         [](ItemRecord& r) {
             // Many number parsers read 1e3 as 1000, but the exponent form is refused here.
             r.lod = "1e3";
             r.loq = "x";
         },
         {"mdl", please, "LOD in number format"}},
        {"LOQ", [](ItemRecord& r) { r.loq = "-1"; }, {"loq", please, "LOQ in number format"}},
        {"U value", [](ItemRecord& r) { r.uValue = "0,2"; }, {"u_value", please, "U value in number format"}},
        {"no method",
         [](ItemRecord& r) {
             r.method = {};
             r.staff = {};
         },
         {"method_id", select, "method"}},
        {"method no entry",
         [](ItemRecord& r) {
             r.method = {std::nullopt, "Old method"};
         },
         {"method_id", invalid, "method"}},
        {"no analyst", [](ItemRecord& r) { r.staff = {}; }, {"staff_id", select, "staff"}},
        {"inactive analyst",
         [](ItemRecord& r) {
             r.staff = {std::nullopt, "!! Chemist"};
         },
         {"staff_id", invalid, "staff"}},
        {"no category", [](ItemRecord& r) { r.itemType = {}; }, {"item_type_id", select, "item type"}},
        {"category no entry",
         [](ItemRecord& r) {
             r.itemType = {std::nullopt, "Gone"};
         },
         {"item_type_id", invalid, "item type"}},
        {"unit no entry",
         [](ItemRecord& r) {
             // Unit, sample and commodity may stay empty, unlike method, analyst and category.
             // Only a text that matches no entry is refused for them.
             r.unit = {std::nullopt, "ppb"};
         },
         {"unit_id", invalid, "unit"}},
        {"sample no entry",
         [](ItemRecord& r) {
             r.sample = {std::nullopt, "Rice"};
         },
         {"sample_id", invalid, "sample"}},
        {"commodity no entry",
         [](ItemRecord& r) {
             r.commodity = {std::nullopt, "X"};
         },
         {"commodity_id", invalid, "commodity"}},
    };
    for (const Case& c : cases) {
        ItemRecord record = item(QStringLiteral("Lead"), chemId);
        c.change(record);
        const CatalogueSaveOutcome outcome = items().save(record, std::nullopt);
        EXPECT_EQ(outcome.result, Result::Refused) << c.name;
        // The assertion leaves the test here if there is no refusal, because the next line
        // dereferences the optional.
        ASSERT_TRUE(outcome.refusal) << c.name;
        EXPECT_EQ(*outcome.refusal, c.expected) << c.name;
    }
    // The outcomes alone would not reveal a row written before the refusal was returned.
    EXPECT_EQ(count("SELECT count(*) FROM item_maintance"), 0);
}

TEST_F(ItemStoreTest, ThePriceListDateIsStampedWhenNamePriceLodOrCategoryChange)
{
    ItemRecord stored = item(QStringLiteral("O'Brien"), chemId, QStringLiteral("100"));
    stored.lod = QStringLiteral("0.01");
    // The date is cleared first, so that a stamp found afterwards can only come from the save that
    // follows.
    clearPriceDate();
    const qint64 id = savedItem(stored);
    EXPECT_TRUE(priceDateStamped()) << "a new item";

    struct Case {
        const char* name;
        std::function<void(ItemRecord&)> change;
        bool stamps;
    };
    // The price is compared by value: 100.00 equals the stored 100 and leaves the date alone,
    // while 120 stamps it. Emptying the LOD is a change from 0.01 to nothing and stamps as well.
    const Case cases[] = {
        {"nothing, a name with an apostrophe", [](ItemRecord&) {}, false},
        {"description", [](ItemRecord& r) { r.description = "new"; }, false},
        {"analyst", [](ItemRecord& r) { r.staff.id = 0; }, false},
        {"LOQ", [](ItemRecord& r) { r.loq = "0.5"; }, false},
        {"price 100 to 120", [](ItemRecord& r) { r.price = "120"; }, true},
        {"price written otherwise", [](ItemRecord& r) { r.price = "100.00"; }, false},
        {"LOD", [](ItemRecord& r) { r.lod = "0.02"; }, true},
        {"LOD emptied", [](ItemRecord& r) { r.lod.clear(); }, true},
        {"name", [](ItemRecord& r) { r.name = "O'Brien 2"; }, true},
        {"category", [this](ItemRecord& r) { r.itemType.id = microId; }, true},
    };
    for (const Case& c : cases) {
        ItemRecord record = stored;
        c.change(record);
        // Clearing has to come right before the save under test. The restoring save of the
        // previous round can stamp the date itself, since going back from 120 to 100 is a price
        // change too.
        clearPriceDate();
        savedItem(record, id);
        EXPECT_EQ(priceDateStamped(), c.stamps) << c.name;
        // Puts the stored values back, so that the next case again differs from them in one point
        // only.
        savedItem(stored, id);
    }
}

TEST_F(ItemStoreTest, DeleteIsRefusedWhileAnotherRowNamesTheItem)
{
    using Ref = Reference;
    for (const Ref reference : {Ref::QuotationLine, Ref::JobLine, Ref::DetailLine, Ref::Member, Ref::MatrixAssignment,
                                Ref::MrlValue, Ref::PriceListRow}) {
        const qint64 id = savedItem(item(QStringLiteral("Lead"), chemId));
        const qint64 other = savedItem(item(QStringLiteral("Zinc"), chemId));
        // Metals holds only Zinc, so the group itself does not name Lead. What has to stop the
        // delete is the single reference that refer adds.
        const qint64 metals = savedGroup(group(QStringLiteral("Metals"), {other}));
        refer(reference, id, metals);
        EXPECT_TRUE(items().isInUse(id)) << int(reference);
        EXPECT_EQ(items().remove(id), workflow::MasterDeleteOutcome::InUse) << int(reference);
        EXPECT_EQ(rows("item_maintance", "id", id), 1);
        // Rows that point to others go first, such as grouping before group_item_maintance and
        // item_maintance, so that foreign keys do not stop the clearing. The next round then
        // begins without the items and references of this one.
        for (const char* table :
             {"price_detail", "price_group", "price_template", "matrix_mrl_item_group_values", "matrix_mrl",
              "matrix_item_group", "matrix", "quotation_detail", "quotation", "sample_regis_detail",
              "sample_regis_group", "sample_regis", "grouping", "group_item_maintance", "item_maintance"})
            db::execute(db(), QStringLiteral("DELETE FROM ") + table);
    }
}

TEST_F(ItemStoreTest, AFreeItemIsDeletedAndAGoneOneSaysSo)
{
    const qint64 id = savedItem(item(QStringLiteral("Lead"), chemId));
    EXPECT_FALSE(items().isInUse(id));
    EXPECT_EQ(items().remove(id), workflow::MasterDeleteOutcome::Deleted);
    // A second delete and a save under the deleted id both have to report that the item is gone,
    // not that they succeeded.
    EXPECT_EQ(items().remove(id), workflow::MasterDeleteOutcome::Gone);
    EXPECT_EQ(items().save(item(QStringLiteral("Lead"), chemId), id).result, Result::Gone);
    // The record is the same valid one that other tests save, so only the role given to this store
    // can be the reason for turning it away.
    EXPECT_EQ(ItemStore(db(), {pelmora::common::Role::fromStored(QStringLiteral("Chm")), userId})
                  .save(item(QStringLiteral("Lead"), chemId), std::nullopt)
                  .result,
              Result::NotAllowed);
}

TEST_F(ItemStoreTest, TheListShowsOnlyCompleteItemsWithTheirAnalystMarked)
{
    // The analyst is inactive, which must not hide the item: it stays listed, with !! before the
    // analyst's name.
    const qint64 chemist = addStaff(
        db(), StaffRow::make(QStringLiteral("CH1"), QStringLiteral("Chemist"), [](StaffRow& r) { r.active = "N"; }));
    ItemRecord lead = item(QStringLiteral("Lead"), chemId);
    lead.staff.id = chemist;
    savedItem(lead);
    savedItem(item(QStringLiteral("Arsenic"), microId));
    savedItem(item(QStringLiteral("Zinc"), chemId));
    db::Query all = items().list({.status = QStringLiteral("A")});
    QStringList listed;
    while (all.next())
        listed << all.text("name") + QLatin1Char('/') + all.text("staff");
    EXPECT_EQ(listed, QStringList({"Arsenic/ADMINISTRATOR", "Lead/!! Chemist", "Zinc/ADMINISTRATOR"}));

    // The criteria apply together. Arsenic also contains an n but is not Chemistry, and Lead is
    // Chemistry but has no n, which leaves Zinc.
    db::Query some = items().list(
        {.name = QStringLiteral("%n%"), .itemType = QStringLiteral("Chemistry"), .status = QStringLiteral("A")});
    ASSERT_TRUE(some.next());
    EXPECT_EQ(some.text("name"), "Zinc");
    EXPECT_FALSE(some.next());
    // The items saved above are active, so the status N finds none.
    EXPECT_FALSE(items().list({.status = QStringLiteral("N")}).next());
}

} // namespace pelmora::test
