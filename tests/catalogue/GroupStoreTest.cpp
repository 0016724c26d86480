/*
 * Checks how groups of items are stored: their code numbers, values and members, the order of
 * refusals, the price list date, undoing a failed save, deletion and the search by method. A test
 * builds a GroupRecord from the three items saved in the constructor, changes it, saves it and
 * reads the tables back with plain SQL. A save without an id makes a new group, and a save with an
 * id rewrites that group and its members.
 */
#include "CatalogueRows.h"
#include "db/DbError.h"

#include <functional>

using namespace pelmora::catalogue;
using Result = CatalogueSaveOutcome::Result;

namespace pelmora::test {

namespace {

class GroupStoreTest : public CatalogueRows {
protected:
    // Saved in this order so that the ids rise from lead to zinc to tin, which is the order the
    // tests expect from membersOf().
    GroupStoreTest()
    {
        lead = savedItem(item(QStringLiteral("Lead"), chemId));
        zinc = savedItem(item(QStringLiteral("Zinc"), chemId));
        tin = savedItem(item(QStringLiteral("Tin"), chemId));
    }
    QString codeOf(qint64 id) { return text("SELECT code FROM group_item_maintance WHERE id = :id", id); }
    // Sorted by item id, so a comparison does not depend on the order in which the members were
    // sent. A group without members gives an empty list.
    QList<qint64> membersOf(qint64 id)
    {
        db::Query q(db(), "SELECT item_id FROM grouping WHERE group_item_id = :id ORDER BY item_id");
        q.bind(":id", id).exec();
        QList<qint64> members;
        while (q.next())
            members << q.int64(0);
        return members;
    }

    qint64 lead = 0;
    qint64 zinc = 0;
    qint64 tin = 0;
};

} // namespace

TEST_F(GroupStoreTest, GroupCodesFollowTheNumericHighest)
{
    // With no group stored yet, numbering starts at 0001.
    const qint64 first = savedGroup(group(QStringLiteral("Metals"), {lead}));
    EXPECT_EQ(codeOf(first), "LT-GRP0001");
    struct Case {
        const char* highest;
        const char* next;
    };
    for (const Case& c : {Case{"LT-GRP0041", "LT-GRP0042"}, Case{"LT-GRP9999", "LT-GRP10000"}}) {
        // Puts a group with a chosen code straight into the table, so the next save has to count
        // on from it: 0041 gives 0042, and 9999 grows to five digits.
        addGroup(c.highest, methodId);
        EXPECT_EQ(codeOf(savedGroup(group(QStringLiteral("After ") + c.highest, {lead}))), c.next);
    }
    // As text "LT-GRP9999" sorts above "LT-GRP10000", so a highest code found by text would give
    // 10000 a second time. Compared as numbers, the highest is 10000 and the next is 10001.
    EXPECT_EQ(codeOf(savedGroup(group(QStringLiteral("Last"), {lead}))), "LT-GRP10001");
    EXPECT_EQ(text("SELECT item_type_id FROM group_item_maintance WHERE id = :id", first), "1")
        << "the category Grouping";
}

TEST_F(GroupStoreTest, ValuesAndMembersAreStoredAsTheTabSendsThem)
{
    // The spaces around the name are cut off. The price loses its thousands comma and is cut, not
    // rounded, to two decimals: 1,250.999 becomes 1250.99 and not 1251.00.
    GroupRecord record = group(QStringLiteral(" Metals "), {zinc, lead}, QStringLiteral("1,250.999"));
    record.lod = QStringLiteral(".5");
    record.category.id = microId;
    record.priceListShown = true;
    const qint64 id = savedGroup(record);
    db::Query q(
        db(),
        "SELECT name, price, mdl, loq, u_value, unit_id, staff_id, group_category_id, group_visible, group_method_visible, price_visible,"
        " system_staff FROM group_item_maintance WHERE id = :id");
    q.bind(":id", id).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0), "Metals");
    EXPECT_DOUBLE_EQ(q.real(1), 1250.99);
    EXPECT_DOUBLE_EQ(q.real(2), 0.5);
    // LOQ, U value and unit were left empty and are stored as null, not as zero.
    EXPECT_TRUE(q.isNull(3) && q.isNull(4) && q.isNull(5));
    EXPECT_EQ(q.int64(6), userId) << "an empty staff box: the saving user";
    EXPECT_EQ(q.int64(7), microId);
    // Read in column order: group_visible Y, group_method_visible N, price_visible Y. A mix-up of
    // two neighbouring columns would show.
    EXPECT_EQ(q.text(8) + q.text(9) + q.text(10), "YNY");
    EXPECT_EQ(membersOf(id), QList<qint64>({lead, zinc}));

    // The second save replaces the member list: lead goes, tin comes and zinc stays.
    record.members = {tin, zinc};
    record.staff = {std::nullopt, QStringLiteral("ADMINISTRATOR")};
    record.category = {};
    // Saves as user 1 instead of through groups(), so that the last check can tell the creator
    // from the latest saver.
    GroupStore(db(), {pelmora::common::Role::fromStored(QStringLiteral("SSD")), 1}).save(record, id);
    EXPECT_EQ(membersOf(id), QList<qint64>({zinc, tin}));
    EXPECT_EQ(text("SELECT staff_id FROM group_item_maintance WHERE id = :id", id), "1")
        << "a staff member found by name";
    // This is the only group in the table, so a count of 1 means that the emptied category was
    // written as null.
    EXPECT_EQ(count("SELECT count(*) FROM group_item_maintance WHERE group_category_id IS NULL"), 1);
    EXPECT_EQ(text("SELECT system_staff FROM group_item_maintance WHERE id = :id", id), QString::number(userId))
        << "the creator stays";
}

TEST_F(GroupStoreTest, SaveRefusesInTheTabsOrder)
{
    addGroup(QStringLiteral("LT-GRP0001"), methodId); // named "Group LT-GRP0001"
    struct Case {
        const char* name;
        std::function<void(GroupRecord&)> change;
        workflow::MasterRefusal expected;
    };
    const auto please = workflow::MasterWarning::PleaseEnter;
    const auto invalid = workflow::MasterWarning::Invalid;
    // Each case breaks a valid record. Where two fields are broken, the expected refusal names the
    // one checked first: name before price, price before LOD, LOD before LOQ. "1,5" is refused
    // although "1,250.999" was accepted above, so a comma does not pass as a decimal sign.
    const Case cases[] = {
        {"no name",
         [](GroupRecord& r) {
             // A blank name counts as no name.
             r.name = " ";
             r.price.clear();
         },
         {"name", please, "name"}},
        {"name of another group",
         [](GroupRecord& r) {
             // Differs from the stored "Group LT-GRP0001" only in case, which is enough to count
             // as the same name.
             r.name = "group lt-grp0001";
             r.price.clear();
         },
         {"name", workflow::MasterWarning::AlreadyExisted, "name"}},
        {"no price", [](GroupRecord& r) { r.price = ""; }, {"price", please, "price"}},
        {"price 1,5", [](GroupRecord& r) { r.price = "1,5"; }, {"price", please, "price in number format"}},
        {"price 1.2.3",
         [](GroupRecord& r) {
             r.price = "1.2.3";
             r.lod = "x";
         },
         {"price", please, "price in number format"}},
        {"LOD",
         [](GroupRecord& r) {
             r.lod = "1,5";
             r.loq = "x";
         },
         {"mdl", please, "LOD in number format "}},
        {"LOQ", [](GroupRecord& r) { r.loq = "x"; }, {"loq", please, "LOQ in number format"}},
        {"U value", [](GroupRecord& r) { r.uValue = "x"; }, {"u_value", please, "U Value in number format"}},
        {"no method",
         [](GroupRecord& r) { r.method = {}; },
         {"method_id", workflow::MasterWarning::PleaseSelect, "method"}},
        {"method no entry",
         [](GroupRecord& r) {
             // Text without an id means that something was typed which matches no entry. That is
             // Invalid, while a method left empty gives PleaseSelect.
             r.method = {std::nullopt, "Old"};
         },
         {"method_id", invalid, "method"}},
        {"staff that names no one",
         [](GroupRecord& r) {
             // A staff text is looked up by name before it is refused; ADMINISTRATOR without an id
             // was accepted in the test above.
             r.staff = {std::nullopt, "Nobody"};
         },
         {"staff_id", invalid, "staff"}},
        {"category",
         [](GroupRecord& r) {
             r.category = {std::nullopt, "Gone"};
         },
         {"group_category_id", invalid, "category"}},
        {"unit",
         [](GroupRecord& r) {
             r.unit = {std::nullopt, "ppb"};
         },
         {"unit_id", invalid, "unit"}},
        {"no member",
         [](GroupRecord& r) { r.members.clear(); },
         {"members", workflow::MasterWarning::Message, " Please select item "}},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that one change does not carry over into the next.
        GroupRecord record = group(QStringLiteral("Metals"), {lead});
        c.change(record);
        const CatalogueSaveOutcome outcome = groups().save(record, std::nullopt);
        EXPECT_EQ(outcome.result, Result::Refused) << c.name;
        // Stops the test here if there is no refusal, because the next line dereferences it.
        ASSERT_TRUE(outcome.refusal) << c.name;
        EXPECT_EQ(*outcome.refusal, c.expected) << c.name;
    }
    // The one row is the group added at the start, so no refused save left anything behind.
    EXPECT_EQ(count("SELECT count(*) FROM group_item_maintance"), 1);
}

TEST_F(GroupStoreTest, ASavedGroupKeepsItsOwnNameAndACopyNeedsANewOne)
{
    const qint64 id = savedGroup(group(QStringLiteral("Metals"), {lead, zinc}));
    // The group's own row is left out of the name check, so changing just the case of its name is
    // allowed.
    savedGroup(group(QStringLiteral("METALS"), {lead, zinc}), id);
    // Without an id the same name is compared with every group, and "metals" meets the stored
    // "METALS".
    EXPECT_EQ(groups().save(group(QStringLiteral("metals"), {lead, zinc}), std::nullopt).refusal->field, "name");
    const qint64 copy = savedGroup(group(QStringLiteral("Metals II"), {lead, zinc}));
    EXPECT_NE(copy, id);
    EXPECT_EQ(membersOf(copy), membersOf(id));
}

TEST_F(GroupStoreTest, ThePriceListDateIsStampedWhenNamePriceCategoryOrMembersChange)
{
    GroupRecord stored = group(QStringLiteral("O'Brien set"), {lead}, QStringLiteral("100"));
    // Cleared just before the save, so that a stamp found afterwards can only come from it.
    clearPriceDate();
    const qint64 id = savedGroup(stored);
    EXPECT_TRUE(priceDateStamped()) << "a new group";
    struct Case {
        const char* name;
        std::function<void(GroupRecord&)> change;
        bool stamps;
    };
    // The cases that must not stamp come first. An unchanged name with an apostrophe must compare
    // equal to the stored one, or each save of such a group would stamp the date.
    const Case cases[] = {
        {"nothing, a name with an apostrophe", [](GroupRecord&) {}, false},
        {"description, LOD, show and hide",
         [](GroupRecord& r) {
             r.description = "d";
             r.lod = "1";
             r.methodShown = true;
         },
         false},
        {"price", [](GroupRecord& r) { r.price = "120"; }, true},
        {"name", [](GroupRecord& r) { r.name = "Other"; }, true},
        {"category", [this](GroupRecord& r) { r.category.id = chemId; }, true},
        {"a member added",
         [this](GroupRecord& r) {
             r.members << zinc;
             // The record carries the change as a flag beside the list, and both are set here.
             r.membersChanged = true;
         },
         true},
    };
    for (const Case& c : cases) {
        GroupRecord record = stored;
        c.change(record);
        clearPriceDate();
        savedGroup(record, id);
        EXPECT_EQ(priceDateStamped(), c.stamps) << c.name;
        // Puts the stored values back, so that the next case differs from them in its own change
        // alone. This save may stamp too, which is why the date is cleared after it, at the start
        // of the next round.
        savedGroup(stored, id);
    }
}

TEST_F(GroupStoreTest, AFailedMemberInsertLeavesTheGroupAsBefore)
{
    const qint64 id = savedGroup(group(QStringLiteral("Metals"), {lead}, QStringLiteral("100")));
    // A trigger that refuses tin and no other item, so the save fails part of the way through its
    // member list. The id is put into the text because a trigger definition takes no bound values.
    const QString refuse =
        isPostgres()
            ? QStringLiteral("CREATE OR REPLACE FUNCTION refuse_member() RETURNS trigger LANGUAGE plpgsql AS"
                             " 'BEGIN IF NEW.item_id = %1 THEN RAISE EXCEPTION ''refused''; END IF; RETURN NEW; END'")
            : QStringLiteral("CREATE TRIGGER refuse_member BEFORE INSERT ON grouping WHEN NEW.item_id = %1"
                             " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // On PostgreSQL this makes only the function, and the trigger that calls it follows. On SQLite
    // this one statement is the whole trigger.
    db::execute(db(), refuse.arg(tin));
    if (isPostgres())
        db::execute(
            db(),
            "CREATE TRIGGER refuse_member BEFORE INSERT ON grouping FOR EACH ROW EXECUTE FUNCTION refuse_member()");

    // Name, price and two of the members would be valid by themselves. All of them must be undone
    // together, so the group row and its members have to be written in one transaction.
    EXPECT_THROW(groups().save(group(QStringLiteral("Renamed"), {lead, zinc, tin}, QStringLiteral("200")), id),
                 db::DbError);
    EXPECT_EQ(membersOf(id), QList<qint64>({lead}));
    EXPECT_EQ(text("SELECT name FROM group_item_maintance WHERE id = :id", id), "Metals");
    EXPECT_EQ(text("SELECT price FROM group_item_maintance WHERE id = :id", id).toDouble(), 100.0);
}

TEST_F(GroupStoreTest, DeleteIsRefusedWhileAnotherRowNamesTheGroupAndTakesItsMembersOtherwise)
{
    using Ref = Reference;
    for (const Ref reference :
         {Ref::QuotationLine, Ref::JobLine, Ref::MatrixAssignment, Ref::MrlValue, Ref::PriceListRow}) {
        const qint64 id = savedGroup(group(QStringLiteral("Metals"), {lead}));
        refer(reference, lead, id);
        // A refused delete is an outcome and not an exception. The number printed on failure tells
        // which kind of reference was tried.
        EXPECT_EQ(groups().remove(id), workflow::MasterDeleteOutcome::InUse) << int(reference);
        // The group's own member rows stay after a refusal, so they must not be removed before the
        // references are checked.
        EXPECT_EQ(membersOf(id), QList<qint64>({lead}));
        // Empties the tables from the referring rows to the rows they refer to, as foreign keys
        // require: grouping before group_item_maintance, for example. The items stay, since lead
        // is used again, and the name "Metals" becomes free for the next round.
        for (const char* table : {"price_detail", "price_group", "price_template", "matrix_mrl_item_group_values",
                                  "matrix_mrl", "matrix_item_group", "matrix", "quotation_detail", "quotation",
                                  "sample_regis_group", "sample_regis", "grouping", "group_item_maintance"})
            db::execute(db(), QStringLiteral("DELETE FROM ") + table);
    }
    const qint64 id = savedGroup(group(QStringLiteral("Metals"), {lead, zinc}));
    EXPECT_EQ(groups().remove(id), workflow::MasterDeleteOutcome::Deleted);
    EXPECT_EQ(count("SELECT count(*) FROM grouping"), 0);
    // Deleting the same id again reports Gone, which callers can tell apart from InUse.
    EXPECT_EQ(groups().remove(id), workflow::MasterDeleteOutcome::Gone);
}

TEST_F(GroupStoreTest, TheSearchComparesTheMethodByItsNameForTheNaPlaceholder)
{
    const qint64 na = addMethod(QStringLiteral("N/A"), QStringLiteral("N/A"));
    GroupRecord record = group(QStringLiteral("Nothing"), {lead});
    record.method.id = na;
    savedGroup(record);
    savedGroup(group(QStringLiteral("Metals"), {lead}));
    // An ordinary method is searched by name and code together, as in "Pesticides PES01" below.
    // The placeholder is found by "N/A" alone, not by "N/A N/A".
    db::Query byNa = groups().list({.method = QStringLiteral("N/A"), .status = QStringLiteral("A")});
    ASSERT_TRUE(byNa.next());
    EXPECT_EQ(byNa.text("name"), "Nothing");
    // No second row, so the group with the ordinary method is not taken for one without.
    EXPECT_FALSE(byNa.next());
    db::Query byMethod = groups().list({.method = QStringLiteral("Pesticides PES01"), .status = QStringLiteral("A")});
    ASSERT_TRUE(byMethod.next());
    EXPECT_EQ(byMethod.text("name"), "Metals");
}

} // namespace pelmora::test
