/*
 * Drives the result format and item category tabs through one set of helpers, since their widgets
 * follow the same naming pattern. SetUp adds one row to each table before opening the screen, so
 * ND and PES are there for a test to find. A CodeTab then supplies the widget prefix, the SQL
 * table and the list, and enter() or search() works the tab by clicks and typing. Results are read
 * from the prompter, the list and the table itself. Two tests also go to MasterTableStore
 * directly, for cases the buttons cannot bring about.
 */
#include "CatalogueScreen.h"

#include "catalogue/CodeTables.h"
#include "workflow/ItemTypes.h"
#include "workflow/MasterTableStore.h"

using namespace pelmora::workflow;

namespace pelmora::test {

namespace {

// The result formats and the item categories: the same tab on two tables.
struct CodeTab {
    const char* prefix;
    const char* table;
    const char* list;
};
const CodeTab kResultFormats{"iresult", "item_result", "dgitemresult"};
const CodeTab kCategories{"itype", "item_type", "dgitemtype"};

class CodeTabsTest : public CatalogueScreen {
protected:
    void SetUp() override
    {
        db::insertReturningId(db(), "item_result", {{"code", "ND"}, {"name", "Not detected"}});
        pesticidesId = addCategory("PES", "Pesticides");
        open();
    }

    static QString name(const CodeTab& tab, const char* kind, const char* what)
    {
        // Gives for example cmd_itype_save from kCategories, "cmd" and "save".
        return QStringLiteral("%1_%2_%3").arg(QLatin1String(kind), QLatin1String(tab.prefix), QLatin1String(what));
    }
    void enter(const CodeTab& tab, const QString& code, const QString& text)
    {
        click(name(tab, "cmd", "new"));
        type(name(tab, "txt", "code"), code);
        type(name(tab, "txt", "name"), text);
    }
    void search(const CodeTab& tab, const QString& code = {})
    {
        click(name(tab, "cmd", "new"));
        type(name(tab, "txt", "code"), code);
        click(name(tab, "cmd", "search"));
    }
    QStringList codes(const CodeTab& tab) { return listed(tab.list, 1); }

    qint64 pesticidesId = 0;
};

} // namespace

TEST_F(CodeTabsTest, CodesAndNamesAreUniqueAndTheCodeMessageComesFirst)
{
    struct Case {
        QString code;
        QString name;
        const char* message;
        const char* focus;
    };
    for (const CodeTab& tab : {kResultFormats, kCategories}) {
        // Compares pointers, not text: the loop's copy of kCategories carries the same table
        // pointer.
        const QString existingName = tab.table == kCategories.table ? "Pesticides" : "Not detected";
        const QString existingCode = tab.table == kCategories.table ? "pes" : "nd";
        // Existing values are tried in another case, pes for PES and PESTICIDES for Pesticides, so
        // the uniqueness checks have to ignore case. In the last row both values clash and the
        // code message must win.
        const Case cases[] = {
            {"", "Anything", "Please enter code", "code"},
            {existingCode, "Anything", "Code already existed    ", "code"},
            {"X1", "", "Please enter name", "name"},
            {"X1", existingName.toUpper(), "name already existed    ", "name"},
            {existingCode, existingName, "Code already existed    ", "code"},
        };
        for (const Case& c : cases) {
            enter(tab, c.code, c.name);
            click(name(tab, "cmd", "save"));
            EXPECT_EQ(prompter.lastText(), c.message)
                << tab.table << ' ' << c.code.toStdString() << '/' << c.name.toStdString();
            EXPECT_EQ(focused(), box(name(tab, "txt", c.focus))) << tab.table << ' ' << c.message;
        }
        // Two of the refused cases used X1; neither may have left a row.
        EXPECT_EQ(rows(tab.table, "code", "X1"), 0);

        // Spaces are trimmed from both values and the code is put in upper case, so " x1 " ends up
        // in the list as X1.
        enter(tab, " x1 ", " Extra ");
        click(name(tab, "cmd", "save"));
        EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
        EXPECT_EQ(rows(tab.table, "name", "Extra"), 1);
        EXPECT_TRUE(codes(tab).contains("X1")) << "the whole table is listed";
        EXPECT_EQ(codes(tab).size(), count(QStringLiteral("SELECT count(*) FROM %1").arg(tab.table)));
        EXPECT_EQ(box(name(tab, "txt", "code"))->text(), "");
        EXPECT_EQ(focused(), find<QWidget>(tab.list));
    }
}

TEST_F(CodeTabsTest, ThePlaceholderAndTheReservedCategoriesAreReadOnly)
{
    db::insertReturningId(db(), "item_result", {{"code", "N/A"}, {"name", "N/A"}});
    search(kResultFormats, "N/A");
    chooseRow("dgitemresult", 0);
    EXPECT_FALSE(button("cmd_iresult_save")->isEnabled());
    EXPECT_FALSE(button("cmd_iresult_delete")->isEnabled());

    search(kCategories, "%");
    EXPECT_EQ(codes(kCategories), QStringList({"GRP", "PES", "SRV"}));
    for (const int row : {0, 2}) {
        // Going through PES in row 1 first makes the reserved row a fresh selection, so the
        // disabled buttons are the answer to that row and not a state left over from the one
        // before.
        chooseRow("dgitemtype", 1);
        chooseRow("dgitemtype", row);
        EXPECT_FALSE(button("cmd_itype_save")->isEnabled()) << row;
        EXPECT_FALSE(button("cmd_itype_delete")->isEnabled()) << row;
    }

    // The store refuses them whatever the screen enabled.
    MasterTableStore categories(db(), catalogue::itemCategoryTable(), {pelmora::common::Role::fromStored("SSD"), 1});
    const qint64 grouping = db::Query(db(), "SELECT id FROM item_type WHERE name = 'Grouping'").scalar()->toLongLong();
    for (const qint64 id : {grouping, workflow::kAutoApprovedItemTypeId}) {
        // A reserved row has its own result on save, while remove() reports it as InUse.
        EXPECT_EQ(categories.save({{"code", "NEW"}, {"name", "Renamed"}}, id).result,
                  MasterSaveOutcome::Result::Reserved)
            << id;
        EXPECT_EQ(categories.remove(id), MasterDeleteOutcome::InUse) << id;
    }
    EXPECT_EQ(rows("item_type", "name", "Grouping"), 1);
    EXPECT_EQ(rows("item_type", "id", workflow::kAutoApprovedItemTypeId), 1);
}

TEST_F(CodeTabsTest, ACategoryThatAnItemOrAGroupNamesIsKept)
{
    const qint64 method = addMethod("M1");
    const qint64 metals = addCategory("MET", "Metals");
    addItem("PES-0001", method, pesticidesId);
    // MET is held through group_category_id alone, since addGroup puts category 1 into
    // item_type_id; PES is held through the item.
    addGroup("LT-GRP0001", method, metals);
    for (const char* code : {"PES", "MET"}) {
        search(kCategories, code);
        chooseRow("dgitemtype", 0);
        prompter.clear();
        click("cmd_itype_delete");
        // One box means the refusal came at once, without a confirmation question before it.
        ASSERT_EQ(prompter.boxes().size(), 1) << code;
        EXPECT_EQ(prompter.lastText(), "You can not delete this record") << code;
    }
    EXPECT_EQ(rows("item_type", "code", "MET"), 1);

    // A result format is deleted without a look elsewhere.
    search(kResultFormats, "ND");
    chooseRow("dgitemresult", 0);
    click("cmd_iresult_delete");
    EXPECT_EQ(rows("item_result", "code", "ND"), 0);
}

TEST_F(CodeTabsTest, AfterADeleteTheListMovesToTheDeletedRowsPlace)
{
    struct Case {
        const char* name;
        const char* search;
        int row;
        QStringList left;
        const char* loaded;
    };
    const Case cases[] = {
        {"last of several: the row before it", "R%", 2, {"R1", "R2"}, "R2"},
        {"in the middle: the row that took its place", "R%", 1, {"R1", "R3"}, "R3"},
        {"first of two: the other one", "R_", 0, {"R2"}, "R2"},
        {"only row of a filtered list: emptied, every row listed", "R1", 0, {"ND", "R2", "R3"}, ""},
    };
    for (const Case& c : cases) {
        // ND stays, as it does not match R%, which is why it turns up in the last case once the
        // filter finds nothing.
        db::execute(db(), "DELETE FROM item_result WHERE code LIKE 'R%'");
        for (const char* code : {"R1", "R2", "R3"})
            db::insertReturningId(db(), "item_result", {{"code", code}, {"name", QStringLiteral("Result ") + code}});
        if (QString(c.name).startsWith("first of two"))
            db::execute(db(), "DELETE FROM item_result WHERE code = 'R3'");
        // Worked through for the middle case: row 1 of R1, R2, R3 is R2; after the delete R3
        // stands in row 1 and is loaded.
        search(kResultFormats, c.search);
        chooseRow("dgitemresult", c.row);
        click("cmd_iresult_delete");
        EXPECT_EQ(codes(kResultFormats), c.left) << c.name;
        EXPECT_EQ(box("txt_iresult_code")->text(), c.loaded) << c.name;
        // An empty code box means no row is loaded, and then there is nothing for Delete to act
        // on.
        EXPECT_EQ(button("cmd_iresult_delete")->isEnabled(), !QString(c.loaded).isEmpty()) << c.name;
    }
}

TEST_F(CodeTabsTest, EnterInTheListGoesToTheCodeAndEnterInTheBoxesMovesOn)
{
    search(kCategories);
    find<QWidget>("dgitemtype")->setFocus();
    QTest::keyClick(find<QWidget>("dgitemtype"), Qt::Key_Return);
    EXPECT_EQ(focused(), box("txt_itype_code"));
    QTest::keyClick(box("txt_itype_code"), Qt::Key_Return);
    EXPECT_EQ(focused(), box("txt_itype_name"));
    QTest::keyClick(box("txt_itype_name"), Qt::Key_Return);
    EXPECT_EQ(focused(), button("cmd_itype_save")) << focused()->objectName().toStdString();
}

TEST_F(CodeTabsTest, ACodeSavedByAnotherUserBetweenCheckAndWriteIsRefusedAsAlreadyExisting)
{
    MasterTable table = catalogue::itemCategoryTable();
    // The extra check gives the test a point inside save() before the write. It adds the clashing
    // row on the connection it is handed and returns no refusal, so the save goes on and meets the
    // existing code when it writes.
    table.checks.append(MasterCheck::custom([](db::Database& db, const MasterValues&, std::optional<qint64>) {
        db::insertReturningId(db, "item_type", {{"code", "VIT"}, {"name", "Vitamins of another user"}});
        return std::optional<MasterRefusal>();
    }));
    MasterTableStore categories(db(), table, {pelmora::common::Role::fromStored("RC"), 1});
    const MasterSaveOutcome outcome = categories.save({{"code", "vit"}, {"name", "Vitamins"}}, std::nullopt);
    EXPECT_EQ(outcome.result, MasterSaveOutcome::Result::Refused);
    // The inner parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(outcome.refusal, (MasterRefusal{"code", MasterWarning::AlreadyExisted, "Code"}));
    // The other user's row was inserted on the saving connection, so undoing the failed save
    // removes it as well.
    EXPECT_EQ(rows("item_type", "code", "VIT"), 0);
}

} // namespace pelmora::test
