/*
 * Opens the catalogue screen and checks what concerns the window as a whole rather than one tab:
 * its opening state, the roles that may write, what a change of tab drops, the question on
 * closing, the two date buttons and the registration by name. The tests drive widgets by object
 * name and then read the widgets, the prompter or the database. Rows a test needs on the screen go
 * into the database before open(), and open() comes before any widget is looked up.
 */
#include "CatalogueScreen.h"

#include "catalogue/ui/RegisterWindows.h"
#include "shell/WindowRegistrar.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

namespace pelmora::test {

namespace {

// The role test tells the two kinds apart by the ending "save", so a name added here must keep
// that ending.
const QStringList kKeptTabButtons = {"cmd_gim_save",   "cmd_gim_delete",   "cmd_im_save",      "cmd_im_delete",
                                     "cmd_met_save",   "cmd_met_delete",   "cmd_iresult_save", "cmd_iresult_delete",
                                     "cmd_itype_save", "cmd_itype_delete", "cmd_mtx_save",     "cmd_mtx_delete"};

class FrmItemTest : public CatalogueScreen {
protected:
    // Looked up on each call, so no pointer is held across a second open().
    QTabWidget* tabs() { return find<QTabWidget>("SSTab1"); }
};

} // namespace

TEST_F(FrmItemTest, OpensOnAnalysisItemsWithItsSixTabsAndTheInstrumentList)
{
    open();
    QStringList captions;
    QStringList frames;
    // Caption and frame title are collected separately because they differ on two tabs: "Method"
    // holds "Method Information" and "Assign Matrix" holds "Assign Matrix Item".
    for (int i = 0; i < tabs()->count(); ++i) {
        captions << tabs()->tabText(i);
        frames << tabs()->widget(i)->findChild<QGroupBox*>()->title();
    }
    EXPECT_EQ(captions, QStringList({"Grouping", "Analysis Items", "Method", "Result Formats", "Category of Item",
                                     "Assign Matrix"}));
    EXPECT_EQ(frames, QStringList({"Grouping", "Analysis Items", "Method Information", "Result Formats",
                                   "Category of Item", "Assign Matrix Item"}));
    // Index 1 is Analysis Items, so the screen does not open on its first tab.
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_EQ(find<QLabel>("lbl_im_itemcount")->text(), "   Total : 0 Items ");

    EXPECT_EQ(combo("cbo_met_active")->currentText(), "Active");
    QComboBox* instruments = combo("db_met_instrument");
    QStringList entries;
    for (int i = 0; i < instruments->count(); ++i)
        entries << instruments->itemText(i);
    EXPECT_EQ(entries, QStringList({"", "Gas chromatograph", "Liquid chromatograph", "N/A"}));
    EXPECT_TRUE(instruments->itemData(0).isNull()) << "the empty entry stands for no instrument";
    EXPECT_EQ(instruments->itemData(1).toLongLong(), gcmsId);
    EXPECT_EQ(instruments->currentText(), "");
    for (const char* list : {"dgmethod", "dgitemresult", "dgitemtype"})
        EXPECT_EQ(find<QTableView>(list)->model()->rowCount(), 0) << list;
    EXPECT_TRUE(prompter.empty());
}

TEST_F(FrmItemTest, OnlySsdAndRcKeepTheTwelveSaveAndDeleteButtons)
{
    // One row for each list, so that every chooseRow below has something to choose.
    const qint64 method = addMethod("M1");
    db::insertReturningId(db(), "item_result", {{"code", "ND"}, {"name", "Not detected"}});
    const qint64 category = addCategory("PES", "Pesticides");
    addItem("PES-0001", method, category);
    addGroup("LT-GRP0001", method);
    db::insertReturningId(
        db(), "matrix",
        {{"code", "RICE"}, {"name", "Rice"}, {"status", "A"}, {"system_staff", 1}, {"system_date", db().serverNow()}});
    struct Case {
        const char* role;
        bool writes;
    };
    // The role is matched with its case: "RC" writes and "rc" does not. An unknown or empty role
    // can still browse.
    for (const Case c : {Case{"SSD", true}, Case{"RC", true}, Case{"rc", false}, Case{"Chm", false}, Case{"XYZ", false},
                         Case{"", false}}) {
        open(c.role);
        for (const QString& name : kKeptTabButtons)
            EXPECT_EQ(button(name)->isEnabled(), c.writes && name.endsWith("save"))
                << c.role << " after the load: " << name.toStdString();

        // The group list is not searched here; its row 0 is already there from the load.
        for (const char* search :
             {"cmd_im_search", "cmd_met_search", "cmd_iresult_search", "cmd_itype_search", "cmd_mtx_search"})
            click(search);
        chooseRow("dggi_mantance", 0);
        chooseRow("dgitem_mantance", 0);
        chooseRow("dgmtx", 0);
        chooseRow("dgmethod", 0);
        chooseRow("dgitemresult", 0);
        chooseRow("dgitemtype", 1);
        EXPECT_EQ(box("txt_itype_code")->text(), "PES") << "every role browses";
        // With a row chosen on each tab, the delete buttons follow the role just as the save
        // buttons do.
        for (const QString& name : kKeptTabButtons)
            EXPECT_EQ(button(name)->isEnabled(), c.writes) << c.role << " after a row change: " << name.toStdString();
    }
}

TEST_F(FrmItemTest, AChangeOfTabDropsTheEditsAndTheRememberedSearchButTheListsKeepTheirRows)
{
    addMethod("M1", "Pesticides");
    addMethod("M2", "Metals");
    open();
    type("txt_met_code", "M1");
    // Leaves M1 as the only row and the code as the remembered search; what is typed after it is
    // never saved.
    click("cmd_met_search");
    chooseRow("dgmethod", 0);
    type("txt_met_name", "Changed");
    type("txt_iresult_code", "ND");

    tabs()->setCurrentIndex(0);
    showTabOf("txt_met_code");
    EXPECT_EQ(box("txt_met_code")->text(), "");
    EXPECT_EQ(box("txt_met_name")->text(), "");
    EXPECT_EQ(box("txt_iresult_code")->text(), "");
    // The rows still come from the old search although its box is now empty.
    EXPECT_EQ(listed("dgmethod", 1), QStringList({"M1"}));
    EXPECT_EQ(rows("method", "name", "Changed"), 0);

    // With the search forgotten, SAVE lists every method.
    type("txt_met_code", "M3");
    type("txt_met_name", "Moisture");
    type("txt_met_short", "Moisture");
    click("cmd_met_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    // M2 is the proof: a list filled again with the remembered code M1 would leave it out.
    EXPECT_EQ(listed("dgmethod", 1), QStringList({"M1", "M2", "M3"}));
}

TEST_F(FrmItemTest, ClosingWithTypedWorkThatIsNotSavedAsksFirst)
{
    open();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(prompter.empty());

    open();
    type("txt_itype_name", "Vitamins");
    // The answer is queued first because close() asks the question before it returns.
    prompter.answerNext({widgets::MessageAnswer::No});
    EXPECT_FALSE(form->close());
    EXPECT_EQ(prompter.lastText(), "Discard the changes that are not saved?");
    prompter.answerNext({widgets::MessageAnswer::Yes});
    EXPECT_TRUE(form->close());
}

TEST_F(FrmItemTest, BothDateButtonsOpenThePriceListDateModally)
{
    int opened = 0;
    shell::WindowRegistrar registrar;
    registrar.registerWindow({"frmPriceDate", "Price List Update", shell::WindowKind::TopLevel},
                             [&](shell::WindowContext&) {
                                 ++opened;
                                 // A modal dialog holds up click() until it closes. The timer is
                                 // set before the dialog is shown and fires in the dialog's own
                                 // event loop; without it the test would hang.
                                 QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
                                 return new QDialog;
                             });
    // Chm may not save, yet both date buttons work for it.
    open("Chm", std::move(registrar));
    click("cmd_price_update");
    click("cmd_price_update1");
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FrmItemTest, TheProgramOpensTheScreenByItsFormName)
{
    shell::WindowRegistrar registrar;
    catalogue::ui::registerWindows(registrar);
    const shell::WindowRegistrar::Registration* registration = registrar.find("frmitem");
    ASSERT_NE(registration, nullptr);
    EXPECT_TRUE(registration->factory);
    EXPECT_EQ(registration->definition.caption, "ANALYSIS ITEMS");
    EXPECT_TRUE(registration->definition.managed);
}

} // namespace pelmora::test
