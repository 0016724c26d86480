/*
 * Drives the item tab as a user would, typing into named boxes, choosing in combos and clicking
 * buttons, then checks messages, focus, grid and stored rows. The fixture opens the tab before the
 * test body runs, so items saved directly in a body are seen in the grid only after a search or
 * after the reload that follows a save. Message boxes are recorded by the prompter, where the
 * tests read the latest text. Choosing a grid row fills the boxes, and a save or delete then acts
 * on that item.
 */
#include "CatalogueRows.h"
#include "support/ViewerWatch.h"

#include <QLabel>
#include <QRadioButton>

using namespace pelmora::catalogue;

namespace pelmora::test {

namespace {

class ItemTabTest : public CatalogueRows {
protected:
    ItemTabTest() { open(); }

    // A complete new item typed on the tab.
    void enterItem(const QString& name, const QString& price)
    {
        // NEW has to come first. It clears what an earlier entry left behind, such as the LOD of a
        // refused case, which none of the lines below overwrite.
        click("cmd_im_new");
        type("txt_im_name", name);
        type("txt_im_price", price);
        combo("db_im_method")->setCurrentText("Pesticides PES01");
        combo("db_im_staff")->setCurrentText("ADMINISTRATOR");
        combo("db_im_itype")->setCurrentText("Chemistry");
    }
    QRadioButton* option(const QString& name) { return find<QRadioButton>(name); }
};

} // namespace

TEST_F(ItemTabTest, SaveRefusesWithTheTabsTextsAndFocusesTheBoxToMend)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* text;
        const char* focus;
    };
    // In Qt, setCurrentText keeps a text without a matching entry only in an editable combo box,
    // which lets Old method and ppb reach the save as typed. The blanks at the end of the Invalid
    // texts belong to the message and are compared too.
    const Case cases[] = {
        {"no name", [&] { box("txt_im_name")->clear(); }, "Please enter name", "txt_im_name"},
        {"two points", [&] { type("txt_im_price", "1.2.3"); }, "Please enter price in number format", "txt_im_price"},
        {"LOD", [&] { type("txt_im_mdl", ".."); }, "Please enter LOD in number format", "txt_im_mdl"},
        {"method", [&] { combo("db_im_method")->setCurrentText("Old method"); }, "Invalid method     ", "db_im_method"},
        {"analyst", [&] { combo("db_im_staff")->setCurrentText(""); }, "Please select staff", "db_im_staff"},
        {"unit", [&] { combo("db_im_unit")->setCurrentText("ppb"); }, "Invalid unit     ", "db_im_unit"},
    };
    for (const Case& c : cases) {
        enterItem("Lead", "100");
        c.change();
        // Forgets earlier boxes, so that the count below covers this save alone: it has to stop at
        // the first refusal and show one message.
        prompter.clear();
        click("cmd_im_save");
        ASSERT_EQ(prompter.boxes().size(), 1) << c.name;
        EXPECT_EQ(prompter.lastText(), c.text) << c.name;
        EXPECT_EQ(focused()->objectName(), c.focus) << c.name;
    }
    EXPECT_EQ(box("txt_im_price")->text(), "100") << "letters and signs cannot be typed into a number box";
    EXPECT_EQ(count("SELECT count(*) FROM item_maintance"), 0);
}

TEST_F(ItemTabTest, SaveWritesTheItemShowsItsCodeAndASecondSaveUpdatesIt)
{
    enterItem("Lead", "12.349");
    // Optgroup ends up as Y in flag_group and Option3 as 2 in font_style, one less than the number
    // in its name.
    option("Optgroup")->setChecked(true);
    option("Option3")->setChecked(true);
    click("cmd_im_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    EXPECT_EQ(find<QLabel>("lbl_im_code")->text(), "CHEM01-0001");
    EXPECT_EQ(listed("dgitem_mantance", 0), QStringList({"CHEM01-0001"})) << "after NEW the reload lists every item";
    EXPECT_EQ(listed("dgitem_mantance", 5), QStringList({"12.34"}));
    EXPECT_EQ(find<QLabel>("lbl_im_itemcount")->text(), "   Total : 1 Items ");
    EXPECT_EQ(focused()->objectName(), "dgitem_mantance");

    // NEW is not clicked between the two saves, so the second has to change the stored item; the
    // count would catch a second insert.
    type("txt_im_name", "Lead (Pb)");
    click("cmd_im_save");
    EXPECT_EQ(count("SELECT count(*) FROM item_maintance"), 1) << "the id of the insert is kept";
    EXPECT_EQ(rows("item_maintance", "name", "Lead (Pb)"), 1);
    db::Query stored(db(), "SELECT font_style, flag_group, price FROM item_maintance");
    stored.exec();
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.int64(0), 2);
    EXPECT_EQ(stored.text(1), "Y");
    EXPECT_DOUBLE_EQ(stored.real(2), 12.34);
}

TEST_F(ItemTabTest, AfterASaveWithoutASearchARowClickFillsTheBoxesAtOnce)
{
    // Zinc is saved past the tab, so the grid gets it only from the reload after Lead is saved.
    // The list goes by name, which puts Zinc in row 1.
    savedItem(item("Zinc", chemId, "40"));
    enterItem("Lead", "100");
    click("cmd_im_save");
    ASSERT_EQ(prompter.lastText(), "Saved Completely     ");
    ASSERT_EQ(listed("dgitem_mantance", 1), QStringList({"Lead", "Zinc"}));
    // The boxes still belong to the Lead entry, and no search has been made that could have
    // prepared the grid for the click.
    chooseRow("dgitem_mantance", 1);
    EXPECT_EQ(box("txt_im_name")->text(), "Zinc");
    EXPECT_EQ(box("txt_im_price")->text(), "40");
    EXPECT_TRUE(button("cmd_im_delete")->isEnabled());
}

TEST_F(ItemTabTest, ARowFillsTheBoxesAndOptionsAndSaveReloadsAtTheSamePlace)
{
    // Font style, visibility and LOD are set on Lead, so that choosing its row has to move the
    // options and fill the LOD box.
    ItemRecord lead = item("Lead", chemId, "100");
    lead.fontStyle = 2;
    lead.nameShown = false;
    lead.lod = "0.5";
    savedItem(lead);
    savedItem(item("Zinc", chemId, "40"));
    savedItem(item("Arsenic", microId, "80"));

    combo("db_im_itype")->setCurrentText("Chemistry");
    click("cmd_im_search");
    EXPECT_EQ(listed("dgitem_mantance", 1), QStringList({"Lead", "Zinc"}));
    EXPECT_EQ(focused()->objectName(), "txt_im_name");
    chooseRow("dgitem_mantance", 0);
    EXPECT_EQ(box("txt_im_name")->text(), "Lead");
    EXPECT_EQ(box("txt_im_mdl")->text(), "0.5");
    EXPECT_EQ(combo("db_im_method")->currentText(), "Pesticides PES01");
    EXPECT_EQ(find<QLabel>("lbl_im_code")->text(), "CHEM01-0001");
    EXPECT_TRUE(option("Option3")->isChecked());
    EXPECT_TRUE(option("OptHideitem")->isChecked());
    EXPECT_TRUE(button("cmd_im_delete")->isEnabled());

    chooseRow("dgitem_mantance", 1);
    type("txt_im_price", "45");
    // The boxes now hold Zinc, while the last search asked for Chemistry only. The reload has to
    // repeat that search; one made from the boxes would lose Lead.
    click("cmd_im_save");
    EXPECT_EQ(listed("dgitem_mantance", 1), QStringList({"Lead", "Zinc"})) << "the remembered search";
    EXPECT_EQ(box("txt_im_name")->text(), "Zinc") << "the row at the same place fills the boxes";
    EXPECT_EQ(box("txt_im_price")->text(), "45");
}

TEST_F(ItemTabTest, DeleteIsRefusedForAnItemInUseAndMovesTheListOtherwise)
{
    const qint64 lead = savedItem(item("Lead", chemId));
    savedItem(item("Zinc", chemId));
    // Membership in Metals is the reference that keeps Lead from being deleted; Zinc has none.
    savedGroup(group("Metals", {lead}));
    click("cmd_im_search");
    chooseRow("dgitem_mantance", 0);
    click("cmd_im_delete");
    EXPECT_EQ(prompter.lastText(), "You can not delete this record");
    chooseRow("dgitem_mantance", 1);
    click("cmd_im_delete");
    // The confirmation is the last box recorded, so a delete that succeeds shows no message after
    // it. With Zinc gone, Lead is the row left and the boxes follow it.
    EXPECT_EQ(prompter.boxes().at(prompter.boxes().size() - 1).title, "Confirm Delete");
    EXPECT_EQ(listed("dgitem_mantance", 1), QStringList({"Lead"}));
    EXPECT_EQ(box("txt_im_name")->text(), "Lead");
}

TEST_F(ItemTabTest, ReportSearchesFirstAndPrintsTheListedItems)
{
    savedItem(item("Lead", chemId));
    savedItem(item("Arsenic", microId));
    // The name is typed without clicking search, so a grid narrowed to Lead shows that the report
    // button ran the search itself.
    type("txt_im_name", "Lead");
    click("cmd_im_report");
    EXPECT_EQ(listed("dgitem_mantance", 1), QStringList({"Lead"}));
    QList<reporting::ui::frmReportViewer*> shown = viewers();
    ASSERT_EQ(shown.size(), 1);
    // The report may not be complete when the viewer appears, so its text is read only after this
    // wait. The text is copied out before the viewer is deleted.
    pelmora::test::WaitUntilWhole(*shown.first());
    const QString printed = shown.first()->report().text();
    delete shown.first();
    EXPECT_TRUE(printed.contains("Lead") && !printed.contains("Arsenic")) << printed.toStdString();
}

} // namespace pelmora::test
