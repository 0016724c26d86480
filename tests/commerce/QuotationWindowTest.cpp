/*
 * Drives the quotation window through its widgets and checks what it shows, asks and stores. A
 * test seeds the test database through the fixture, opens the window, types and clicks by object
 * name, then reads labels, grid cells, recorded message boxes and row counts. The order matters:
 * session state and seeded rows come before the window opens, and an action on a modal picker is
 * queued before the click that opens it, because that click returns after the picker has closed.
 * Many tests start from the same stored quotation, number 62/00001, whose figures recur: 100 +
 * 4,500 = 4,600, plus 7 % VAT (322) = 4,922.
 */
#include "QuotationFixture.h"
#include "commerce/QuotationPrint.h"
#include "commerce/QuotationStore.h"
#include "commerce/ui/RegisterWindows.h"
#include "commerce/ui/frmQuotation.h"
#include "common/ServerDates.h"
#include "db/Query.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportDocument.h"
#include "support/ScreenTest.h"
#include "support/ViewerWatch.h"
#include "widgets/GroupCheckTree.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::commerce;

namespace {

class QuotationWindowTest : public test::ScreenTest<ui::frmQuotation> {
protected:
    QuotationWindowTest()
    {
        // The session values are set here, before a test body calls open(), so the window finds
        // its section and staff name when it is built. The fixture member is already constructed
        // at this point, because member initialisers run before the constructor body.
        state.CurrentSectionId = fixture.sectionId();
        state.CurrentStaffName = QStringLiteral("ADMINISTRATOR");
        state.CurrentSectionName = QStringLiteral("Chemistry");
    }
    QString label(const QString& name) { return find<QLabel>(name)->text(); }
    QTableWidget* grid() { return find<QTableWidget>("MfgQuotation"); }
    // Return is what starts a lookup by code or number; text typed without it stays in the box and
    // loads nothing. The widget gets the focus first, as it would have from a user's keyboard.
    void pressEnter(QWidget* widget)
    {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
    }
    // A stored quotation of a single item and a "Y" group of three at 4,500, loaded into the window.
    void loadStoredQuotation()
    {
        const qint64 lead = fixture.addItem("Lead", 1500);
        const qint64 cadmium = fixture.addItem("Cadmium", 1600);
        const qint64 arsenic = fixture.addItem("Arsenic", 1700);
        // The group's own price of 4,500 differs from its members' sum, 1500 + 1600 + 1700 =
        // 4,800, so a test can tell which of the two was charged.
        const qint64 metals = fixture.addGroup("Heavy metals", 4500, {lead, cadmium, arsenic});
        const qint64 moisture = fixture.addItem("Moisture", 100);
        QuotationStore(db()).save(
            fixture.draft({fixture.itemLine(moisture, "Moisture", 100),
                           fixture.groupLine(metals, "Heavy metals", 4500, "Y",
                                             {{lead, "Lead"}, {cadmium, "Cadmium"}, {arsenic, "Arsenic"}})}),
            1, pelmora::common::Role::CustomerService);
        type("msk_quo_ref", "6200001");
        pressEnter(box("msk_quo_ref"));
    }

    // Opens the window with the quotation's pickers registered, and a customer picker that the
    // user cancels.
    void openWithPickers(const QString& role = QStringLiteral("RC"))
    {
        shell::WindowRegistrar registrar;
        ui::registerWindows(registrar);
        registrar.registerWindow(
            {QStringLiteral("frmCustomerList"), QStringLiteral("Customer"), shell::WindowKind::TopLevel},
            [](shell::WindowContext&) {
                auto* cancelled = new QDialog;
                // The zero timer fires once the dialog's event loop runs, so the picker closes
                // itself as cancelled and the click that opened it can return. With the dialog as
                // the timer's context, the call is dropped if the dialog is destroyed first.
                QTimer::singleShot(0, cancelled, &QDialog::reject);
                return cancelled;
            });
        open(role, std::move(registrar));
    }
    // Runs the action on the modal window that the next step opens, as soon as it is shown.
    void whenModalOpens(std::function<void(QWidget*)> action)
    {
        QTimer::singleShot(0, [action] { action(QApplication::activeModalWidget()); });
    }
    // Gives one string per grid row, the name from column 0 and the unit price from column 2, such
    // as "Dyes 500.00". The name is simplified because cells carry padding (" Moisture"); a
    // missing cell counts as empty text.
    QStringList gridTexts()
    {
        QStringList texts;
        for (int row = 0; row < grid()->rowCount(); ++row)
            texts << (grid()->item(row, 0) ? grid()->item(row, 0)->text().simplified() : QString()) + " "
                         + (grid()->item(row, 2) ? grid()->item(row, 2)->text() : QString());
        return texts;
    }

    // Built from the base class's database, which exists by then because base classes are
    // constructed before members.
    test::QuotationFixture fixture{db()};
};

} // namespace

TEST_F(QuotationWindowTest, NewShowsTheDefaultsOfANewQuotation)
{
    // Added before the window opens, so that the list of managers includes it. The list then has
    // two entries, and the newer one is preselected.
    const qint64 newest = fixture.addManager("LM01", "Lab Manager", fixture.sectionId());
    open();
    EXPECT_EQ(form->windowTitle(), "Quotation");
    EXPECT_EQ(box("msk_quo_ref")->displayText(), "__/_____");
    // The expected date is asked of the database server, not of the local clock, so the test holds
    // when the two differ.
    EXPECT_EQ(box("msk_quo_date")->text(), common::ServerDate(db()));
    EXPECT_EQ(box("txt_quo_DIS")->text(), "0.00");
    EXPECT_EQ(box("txt_quo_VAT")->text(), "7");
    EXPECT_EQ(box("txt_sample_qty")->text(), "1");
    EXPECT_EQ(box("txt_quo_qty")->text(), "300-500 g.");
    EXPECT_EQ(box("txt_quo_period")->text(), "7-10 days ");
    EXPECT_EQ(label("txt_quo_staff"), "ADMINISTRATOR");
    EXPECT_EQ(label("txt_quo_sec"), "Chemistry");
    EXPECT_EQ(combo("db_quo_labstaff")->currentText(), "Lab Manager");
    EXPECT_EQ(combo("db_quo_labstaff")->currentData().toLongLong(), newest);
    EXPECT_EQ(combo("db_quo_labstaff")->count(), 2);
    EXPECT_FALSE(find<QCheckBox>("Chk_show_mdl")->isChecked());
    EXPECT_FALSE(button("cmd_quo_to")->isVisible());
    // An empty quotation still shows one grid row, while the item count below says 0; the row
    // count is therefore no measure of the number of lines.
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(grid()->horizontalHeaderItem(2)->text(), " UNIT PRICE ");
    EXPECT_EQ(label("lbl_total_item"), " Total 0 items ");
    for (const char* total : {"lbl_quo_total", "lbl_qty_total", "lbl_quo_net_total", "lbl_quo_VATX", "lbl_quo_grand"})
        EXPECT_EQ(label(total), "0.00") << total;
    // Printing is off until a stored quotation is loaded, saving is on from the start, and the
    // group price frame waits for a group's row to be selected.
    EXPECT_FALSE(button("Command1")->isEnabled());
    EXPECT_TRUE(button("Cmd_quo_save")->isEnabled());
    EXPECT_FALSE(find<QGroupBox>("Frame3")->isEnabled());
}

TEST_F(QuotationWindowTest, ViewingRolesFindTheEditingButtonsOff)
{
    for (const QString role : {"TL", "AstLM", "AsstGM"}) {
        open(role);
        // Starting a new quotation resets the window, so the buttons are checked after it: the
        // reset must not turn editing back on for a viewing role.
        button("cmd_quo_new")->click();
        for (const char* name : {"Cmd_quo_save", "cmd_quo_del", "Command2", "cmd_copy_job", "cmd_quo_group"})
            EXPECT_FALSE(button(name)->isEnabled()) << role.toStdString() << " " << name;
        EXPECT_TRUE(button("cmd_quo_new")->isEnabled());
    }
}

TEST_F(QuotationWindowTest, AGroupsOwnRowOpensItsPriceAndAMemberRowClosesIt)
{
    open();
    loadStoredQuotation();
    ASSERT_EQ(grid()->rowCount(), 5);
    // Items are counted, not rows: Moisture and the group's three members make 4, and the group's
    // own row is left out.
    EXPECT_EQ(label("lbl_total_item"), " Total 4 items ");
    EXPECT_EQ(label("lbl_quo_grand"), "4,922.00");
    EXPECT_TRUE(button("Command1")->isEnabled());

    grid()->setCurrentCell(1, 0);
    EXPECT_TRUE(find<QGroupBox>("Frame3")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>("Optgroup")->isChecked());
    EXPECT_TRUE(box("txt_price")->isEnabled());
    EXPECT_EQ(box("txt_price")->text(), "4,500.00");
    // Choosing to charge by item replaces the price of 4,500 by the members' sum, 1500 + 1600 +
    // 1700, and locks the box, since the price is now derived and not typed.
    find<QRadioButton>("Optitem")->click();
    EXPECT_EQ(box("txt_price")->text(), "4,800.00") << "the members' sum";
    EXPECT_FALSE(box("txt_price")->isEnabled());

    // Row 3 is a member of the group. Its price is not open to change here, so the frame closes
    // and the price box is emptied instead of keeping the group's figure.
    grid()->setCurrentCell(3, 0);
    EXPECT_FALSE(find<QGroupBox>("Frame3")->isEnabled());
    EXPECT_EQ(box("txt_price")->text(), "");
    grid()->setCurrentCell(0, 0);
    EXPECT_FALSE(find<QGroupBox>("Frame3")->isEnabled()) << "a single item's row";
}

TEST_F(QuotationWindowTest, TheCustomerCodeFindsOnlyAnActiveCustomer)
{
    // This customer has a second name, which is what brings up the button that switches between
    // the two; a second click returns to the first name. The status is "A" here and "N" for the
    // customer the lookup must not find.
    fixture.addCustomer("C002", "Siam Grain", "A", "Siam Grain Export");
    fixture.addCustomer("C003", "Old Mill", "N");
    fixture.addCustomer("O'N1", "O'Neill Trading");
    open();
    pressEnter(box("txt_quo_code"));
    EXPECT_EQ(prompter.lastText(), "Please enter code");
    EXPECT_EQ(prompter.last().title, "Information");

    // Spaces around the code and its letter case do not matter to the search, and the box then
    // takes the code in its stored form.
    type("txt_quo_code", "  c002 ");
    pressEnter(box("txt_quo_code"));
    EXPECT_EQ(box("txt_quo_code")->text(), "C002") << "the code as stored";
    EXPECT_EQ(box("txt_quo_to")->text(), "Siam Grain");
    EXPECT_EQ(box("txt_quo_add")->text(), "12 Rice Road");
    EXPECT_TRUE(button("cmd_quo_to")->isVisible());
    EXPECT_FALSE(button("cmd_quo_con")->isVisible());
    button("cmd_quo_to")->click();
    EXPECT_EQ(box("txt_quo_to")->text(), "Siam Grain Export");
    button("cmd_quo_to")->click();
    EXPECT_EQ(box("txt_quo_to")->text(), "Siam Grain");

    prompter.clear();
    // The apostrophe has to reach the database as part of the value. If it ended a quoted string
    // in the SQL, the lookup would fail instead of finding the customer.
    type("txt_quo_code", "O'N1");
    pressEnter(box("txt_quo_code"));
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(box("txt_quo_to")->text(), "O'Neill Trading");

    type("txt_quo_code", "C003");
    pressEnter(box("txt_quo_code"));
    EXPECT_EQ(prompter.lastText(), "Customer not found");
    // The boxes still held O'Neill Trading before this search, so the empty texts show that a
    // failed lookup clears the previous customer and does not leave its address beside an unknown
    // code.
    for (const char* name :
         {"txt_quo_code", "txt_quo_to", "txt_quo_attn", "txt_quo_add", "txt_quo_tel", "txt_quo_fax", "txt_quo_mobile"})
        EXPECT_EQ(box(name)->text(), "") << name;
}

TEST_F(QuotationWindowTest, SaveStoresTheLoadedQuotationAndLoadsItAgain)
{
    open();
    loadStoredQuotation();
    type("txt_quo_add", "7 Harbour Road");
    prompter.clear();
    click("Cmd_quo_save");
    // The first message is compared, not the last, so the check does not depend on whether others
    // follow the save.
    EXPECT_EQ(prompter.boxes().first().text, "Quotation Ref. No. 62/00001  Saved Completely ");
    EXPECT_EQ(box("txt_quo_add")->text(), "7 Harbour Road");
    // Four detail rows match the four items, Moisture and three members; the group's own row in
    // the grid has no detail row in addition.
    EXPECT_EQ(count("SELECT count(*) FROM quotation_detail"), 4);
    EXPECT_EQ(grid()->item(0, 0)->text(), " Moisture");

    // Typed without Return, so 62/00001 is still the loaded quotation and just the box differs.
    // Saving must then refuse to renumber it, and it puts the loaded number back into the box.
    type("msk_quo_ref", "6200009");
    prompter.clear();
    click("Cmd_quo_save");
    EXPECT_EQ(prompter.lastText(), "You can not Change Ref no. from 62/00001  to 62/00009");
    EXPECT_EQ(box("msk_quo_ref")->text(), "62/00001");
}

TEST_F(QuotationWindowTest, SaveRefusesInTheWindowsOrderAndWritesNothing)
{
    open();
    // The quotation has no lines either, yet the message about the date is the first one, and the
    // focus moves to the box the user has to fill.
    box("msk_quo_date")->clear();
    click("Cmd_quo_save");
    EXPECT_EQ(prompter.boxes().first().text, "Please enter Date");
    EXPECT_EQ(focused(), box("msk_quo_date"));
    EXPECT_EQ(count("SELECT count(*) FROM quotation"), 0);
}

TEST_F(QuotationWindowTest, ANumberBoxRefusesWhatIsNoNumberAndAnEmptyDiscountShowsNone)
{
    open();
    // The second dot makes the text no number, and the box is emptied together with the message.
    type("txt_quo_DIS", "1.2.");
    EXPECT_EQ(prompter.lastText(), "Discount is invalid format number ");
    EXPECT_EQ(box("txt_quo_DIS")->text(), "");
    type("txt_quo_DIS", "5");
    // With no lines the net total stays 0.00 whatever the discount. Removing the 5 leaves the box
    // empty, and it is refilled with 0.00, so an empty discount reads as none.
    EXPECT_EQ(label("lbl_quo_net_total"), "0.00");
    QTest::keyClick(box("txt_quo_DIS"), Qt::Key_Backspace);
    EXPECT_EQ(box("txt_quo_DIS")->text(), "0.00");
}

TEST_F(QuotationWindowTest, AMissingNumberLeavesTheWindowEmpty)
{
    open();
    type("msk_quo_ref", "6200042");
    pressEnter(box("msk_quo_ref"));
    EXPECT_EQ(prompter.lastText(), "Search not found         ");
    // The number searched for stays in the box so that the user can correct it, but printing
    // remains off because no quotation is loaded.
    EXPECT_EQ(box("msk_quo_ref")->text(), "62/00042");
    EXPECT_FALSE(button("Command1")->isEnabled());
}

TEST_F(QuotationWindowTest, TheLineDeleteRemovesTheMemberOrTheLineOfTheSelectedRow)
{
    const qint64 lead = fixture.addItem("Lead", 1500);
    const qint64 cadmium = fixture.addItem("Cadmium", 1600);
    const qint64 ash = fixture.addItem("Ash", 80);
    const qint64 metals = fixture.addGroup("Heavy metals", 3000, {lead, cadmium});
    const qint64 dyes = fixture.addGroup("Dyes", 500, {ash});
    QuotationStore(db()).save(
        fixture.draft({fixture.groupLine(metals, "Heavy metals", 3000, "Y", {{lead, "Lead"}, {cadmium, "Cadmium"}}),
                       fixture.groupLine(dyes, "Dyes", 500, "Y", {{ash, "Ash"}})}),
        1, pelmora::common::Role::CustomerService);
    open();
    type("msk_quo_ref", "6200001");
    pressEnter(box("msk_quo_ref"));
    // Cadmium stands above Lead although the draft names Lead first, so a row number in this test
    // follows the grid's order and not the draft's.
    ASSERT_EQ(gridTexts(), (QStringList{"Heavy metals 3,000.00", "• Cadmium 1,600.00", "• Lead 1,500.00", "Dyes 500.00",
                                        "• Ash 80.00"}));

    grid()->setCurrentCell(2, 0); // the third row: the group's second member
    click("Command2");
    EXPECT_EQ(prompter.last().text, "Are you sure you want to delete and refresh data ?    ");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::InformationQuestion);
    // Row 2 was Lead. Without it the group is no longer charged its own 3,000 but the sum of the
    // members left, 1,600. No answer was queued, so the prompter's default let the deletion go
    // ahead.
    EXPECT_EQ(gridTexts(), (QStringList{"Heavy metals 1,600.00", "• Cadmium 1,600.00", "Dyes 500.00", "• Ash 80.00"}));

    grid()->setCurrentCell(2, 0); // now the fourth row of the example is the second line's row
    // The queued No serves one question; the next click is answered by the default again and
    // deletes. Row 2 is now the group's own row of Dyes, so the whole line goes, its member Ash
    // included.
    prompter.answerNext({widgets::MessageAnswer::No});
    click("Command2");
    EXPECT_EQ(grid()->rowCount(), 4) << "No changes nothing";
    grid()->setCurrentCell(2, 0);
    click("Command2");
    EXPECT_EQ(gridTexts(), (QStringList{"Heavy metals 1,600.00", "• Cadmium 1,600.00"}));
}

TEST_F(QuotationWindowTest, UpdateChargesTheGroupAsChosenAndRefusesWhatIsNoNumber)
{
    open();
    loadStoredQuotation();
    grid()->setCurrentCell(1, 0);
    // The letter makes the price unreadable, and the line must keep its 4,500: a refused update
    // changes nothing.
    type("txt_price", "4,2x0");
    click("cmd_update_price");
    EXPECT_EQ(prompter.lastText(), "Price of Group is invalid format number ");
    EXPECT_EQ(form->QuotationLines()[1].Amount, 4500);
    find<QRadioButton>("Optitem")->click();
    click("cmd_update_price");
    // Charged by item, the line takes the members' sum of 4,800 and its type turns from "Y" to
    // "N". The total follows: 100 + 4,800 = 4,900.
    EXPECT_EQ(form->QuotationLines()[1].Amount, 4800);
    EXPECT_EQ(form->QuotationLines()[1].PirceGroupType, "N");
    EXPECT_FALSE(find<QGroupBox>("Frame3")->isEnabled());
    EXPECT_EQ(label("lbl_quo_total"), "4,900.00");
}

TEST_F(QuotationWindowTest, CopyMakesANewQuotationAtTodaysPrices)
{
    open();
    loadStoredQuotation();
    // The item's price changes after the quotation was stored at 100. The copy has to show 120,
    // which proves that it reads the item's current price and not the stored line.
    db::execute(db(), QStringLiteral("UPDATE item_maintance SET price = 120 WHERE name = 'Moisture'"));
    click("cmd_copy_job");
    EXPECT_EQ(prompter.last().text, "Copy  Completed    ");
    EXPECT_EQ(prompter.last().title, "information");
    EXPECT_EQ(box("msk_quo_ref")->text(), "__/____");
    EXPECT_EQ(grid()->item(0, 2)->text(), "120.00");
    EXPECT_EQ(count("SELECT count(*) FROM quotation"), 1) << "nothing is written";
    prompter.clear();
    click("Command1");
    click("Cmd_quo_save");
    EXPECT_EQ(prompter.boxes().first().text,
              "Quotation Ref. No. " + common::FiscalYearCode(db()) + "/00001  Saved Completely ")
        << "numbered in the year of today's date, which the copy took";
    // The copy is saved beside its source, which gives two quotations, and one detail row carries
    // the new price of 120.
    EXPECT_EQ(count("SELECT count(*) FROM quotation"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM quotation_detail WHERE amount = 120"), 1);
}

TEST_F(QuotationWindowTest, DeleteAsksWithTheNumberAndLeavesANewQuotation)
{
    open();
    loadStoredQuotation();
    // Answering No must leave the row in place. The second click gets the default answer and
    // removes the quotation together with its detail rows, after which the window is back to an
    // empty new quotation.
    prompter.answerNext({widgets::MessageAnswer::No});
    click("cmd_quo_del");
    EXPECT_EQ(prompter.last().text, "Are you sure you want to delete Reference no. 62/00001");
    EXPECT_EQ(count("SELECT count(*) FROM quotation"), 1);
    click("cmd_quo_del");
    EXPECT_EQ(count("SELECT count(*) FROM quotation"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM quotation_detail"), 0);
    EXPECT_EQ(box("msk_quo_ref")->displayText(), "__/_____");
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_FALSE(button("Command1")->isEnabled());
}

TEST_F(QuotationWindowTest, TheCustomerPickerCancelledChangesNothing)
{
    openWithPickers();
    type("txt_quo_code", "C001");
    pressEnter(box("txt_quo_code"));
    type("txt_quo_DIS", "3");
    // A name left over from another picker is already in the shared state. If the window took it
    // without regard to the cancelled dialog, it would overwrite Golden Rice Co.
    state.PickedCustomerName = QStringLiteral("A customer picked in another window");
    click("Command3");
    EXPECT_EQ(box("txt_quo_to")->text(), "Golden Rice Co.");
    EXPECT_EQ(box("txt_quo_DIS")->text(), "3");
}

TEST_F(QuotationWindowTest, TheItemPickerAddsOnOkAndLeavesTheLinesOnCancel)
{
    const qint64 lead = fixture.addItem("Lead", 1500);
    const qint64 cadmium = fixture.addItem("Cadmium", 1700);
    fixture.addGroup("Heavy metals", 3000, {lead, cadmium});
    openWithPickers();
    // Ticks the first group of the tree and adds it to the picker's own choice. Nothing reaches
    // the quotation until the picker closes with OK, which is the difference between the two
    // rounds below.
    const auto tickFirstGroup = [](QWidget* picker) {
        auto* tree = picker->findChild<QTreeWidget*>("TreeView1");
        qobject_cast<widgets::GroupCheckTree*>(tree)->toggle(tree->topLevelItem(0));
        picker->findChild<QPushButton*>("CommandButton1")->click();
    };
    whenModalOpens([&](QWidget* picker) {
        tickFirstGroup(picker);
        picker->findChild<QPushButton*>("cmd_cancel")->click();
    });
    click("cmd_quo_group");
    EXPECT_TRUE(form->QuotationLines().isEmpty());

    whenModalOpens([&](QWidget* picker) {
        tickFirstGroup(picker);
        picker->findChild<QPushButton*>("cmd_OK")->click();
    });
    click("cmd_quo_group");
    ASSERT_EQ(form->QuotationLines().size(), 1);
    EXPECT_EQ(gridTexts(), (QStringList{"Heavy metals 3,000.00", "• Cadmium 1,700.00", "• Lead 1,500.00"}));
    EXPECT_EQ(form->QuotationLines()[0].PirceGroupType, "Y");
}

TEST_F(QuotationWindowTest, ALoadedItemIsDeletedInThePickerLikeAPickedOne)
{
    openWithPickers();
    loadStoredQuotation();
    // Lines that came from the database have to appear in the picker's list of chosen items just
    // as newly picked ones do, so that they can be ticked and deleted there. Here Return on the
    // grid opens the picker, and OK hands back what remains, the group alone.
    whenModalOpens([](QWidget* picker) {
        auto* chosen = picker->findChild<QTableWidget*>("FlexGridItems");
        chosen->item(0, 0)->setCheckState(Qt::Checked); // the loaded "I" line of Moisture
        picker->findChild<QPushButton*>("cmd_del")->click();
        picker->findChild<QPushButton*>("cmd_OK")->click();
    });
    pressEnter(grid());
    ASSERT_EQ(form->QuotationLines().size(), 1);
    EXPECT_EQ(form->QuotationLines()[0].Name, "Heavy metals");
}

TEST_F(QuotationWindowTest, TheReferencePickerLoadsThePickedQuotation)
{
    openWithPickers();
    loadStoredQuotation();
    QuotationStore(db()).save(fixture.draft({fixture.itemLine(fixture.addItem("Ash", 80), "Ash", 80)}, "02-04-2015"), 1,
                              pelmora::common::Role::CustomerService);
    // Empties the window first, so that the five rows and the number checked below can come only
    // from the pick.
    click("cmd_quo_new");
    whenModalOpens([](QWidget* picker) {
        auto* list = picker->findChild<QTreeView*>("MFGRefQuotation");
        list->setCurrentIndex(list->model()->index(1, 0)); // highest number first: 62/00001 is second
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    });
    click("Command7");
    EXPECT_EQ(box("msk_quo_ref")->text(), "62/00001");
    EXPECT_EQ(grid()->rowCount(), 5);
    EXPECT_TRUE(button("Command1")->isEnabled());
}

TEST_F(QuotationWindowTest, PrintShowsTheQuotationWithTheWindowsFigures)
{
    open();
    loadStoredQuotation();
    type("txt_sample_qty", "2");
    // The watch has to exist before the click, or it would miss the viewer. The viewer is not
    // modal and may appear after the click has returned, which is why the next check waits for it.
    test::ViewerWatch viewers(state);
    click("Command1");
    QTRY_COMPARE(viewers.shown.size(), 1);
    const QString text = viewers.shown.first().text;
    EXPECT_TRUE(text.contains("Heavy metals")) << text.toStdString();
    EXPECT_TRUE(text.contains("Cadmium"));
    // Two samples double the total to 9,200; 7 % VAT adds 644, which gives 9,844.
    EXPECT_TRUE(text.contains("9,844.00")) << "the grand total of two samples";
    EXPECT_FALSE(text.contains("MDL"));
    EXPECT_FALSE(viewers.shown.first().modal);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<reporting::ui::frmReportViewer*>(window))
            window->deleteLater(); // the viewer is the user's to close; the test closes it for them
}

// The site's notes print under every quotation, line by line, also when they are long enough to
// be handed to the report in two parts; the discount line shows what it takes off.
TEST_F(QuotationWindowTest, PrintCarriesTheSitesNotesAndTheDiscountsAmount)
{
    const QString terms = QStringLiteral("Terms of payment: 30 days from the date of the invoice, by bank transfer.");
    const QString samples =
        QStringLiteral("Samples: at least 300 g each, sealed and labelled, at the customer's cost.");
    const QString kept = QStringLiteral("Samples are kept for 30 days after the report and then disposed of.");
    // The note mixes both kinds of line end and has a blank line, and the printed lines must come
    // out whole all the same.
    const QString note =
        terms + "\r\n" + samples + "\r\n\r\n" + kept + "\nPrices are in Thai baht, VAT as shown above.";
    // Guards the test itself: if the texts above were shortened below 256 characters, the note
    // would no longer cover the case of two parts, and the test would fail here instead of passing
    // without testing it.
    ASSERT_GE(note.size(), 256);
    db::execute(db(), "UPDATE quotation_note SET note = :note WHERE id = 1", {{":note", note}});
    open();
    loadStoredQuotation();
    type("txt_sample_qty", "2");
    type("txt_quo_DIS", "10");
    test::ViewerWatch viewers(state);
    click("Command1");
    QTRY_COMPARE(viewers.shown.size(), 1);
    const QStringList lines = viewers.shown.first().text.split(QLatin1Char('\n'));
    for (const QString& shown :
         {QStringLiteral("Total x 2 sample(s) | 9,200.00"), QStringLiteral("Discount 10 % | 920.00"),
          QStringLiteral("Net Total | 8,280.00"), QStringLiteral("Notes"), terms, samples, kept,
          QStringLiteral("Prices are in Thai baht, VAT as shown above.")})
        EXPECT_TRUE(lines.contains(shown)) << shown.toStdString() << "\n" << lines.join("\n").toStdString();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<reporting::ui::frmReportViewer*>(window))
            window->deleteLater();
}

// A print without the window (the command line) asks the same code for the quotation's fields: a
// quotation just loaded prints the same with either.
TEST_F(QuotationWindowTest, PrintWithoutTheWindowEqualsTheWindowsPrint)
{
    db::execute(db(), "UPDATE quotation_note SET note = :note WHERE id = 1",
                {{":note", QStringLiteral("Prices in baht.\r\nVAT extra.")}});
    open();
    loadStoredQuotation();
    // The values differ from those of a new quotation (no discount, one sample, no MDL), so a
    // print that fell back on defaults would not match. They are written past the window, which
    // therefore has to load the quotation again.
    db::execute(db(), "UPDATE quotation SET discount = 2.5, sample_pax = 3, print_mdl = 'Y'");
    type("msk_quo_ref", "6200001");
    pressEnter(box("msk_quo_ref"));
    test::ViewerWatch viewers(state);
    click("Command1");
    QTRY_COMPARE(viewers.shown.size(), 1);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<reporting::ui::frmReportViewer*>(window))
            window->deleteLater();

    const reporting::ReportApplication application(db(), state.ReportFolder);
    const auto document = application.open(QStringLiteral("RepQuotation.rpt"));
    // The selection narrows the report to this one quotation and is set before the figures are
    // computed from the document. The figures then go in as formulas, which has to happen before
    // render().
    document->setSelection(
        reporting::Selection::field(QStringLiteral("view_quotation.qt_no")).eq(QStringLiteral("62/00001")));
    for (const auto& [name, value] : QuotationPrintFigures().compute(db(), *document))
        document->setFormula(name, value);
    const QString text = document->render().text();
    EXPECT_TRUE(text.contains("Discount 2.5 %")) << text.toStdString();
    EXPECT_TRUE(text.contains("VAT extra."));
    EXPECT_EQ(text, viewers.shown.first().text);
}

TEST_F(QuotationWindowTest, ViewingRolesCannotDeleteThroughTheWindow)
{
    open();
    loadStoredQuotation();
    // The role changes after loading, and the two handlers are called directly, because a disabled
    // button would swallow the click. This shows that the handlers check the role themselves and
    // do not rely on the buttons' state.
    state.CurrentRoleCode = pelmora::common::Role::fromStored(QStringLiteral("TL"));
    form->cmd_quo_del_Click();
    form->Cmd_quo_save_Click();
    EXPECT_EQ(count("SELECT count(*) FROM quotation"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM quotation WHERE update_staff <> system_staff"), 0);
}

TEST_F(QuotationWindowTest, ThePickersSearchesKeepTheTreeAndEmptyTheListWhenNothingIsFound)
{
    const qint64 lead = fixture.addItem("Lead", 1500);
    fixture.addGroup("Heavy metals", 3000, {lead});
    fixture.addGroup("Empty panel", 100, {});
    openWithPickers();
    // Results are collected while the picker is open and compared after it has closed. A failing
    // ASSERT inside the action would leave it before the cancel click, and the test would hang in
    // the open picker. The nine entries are compared below in the order they were added.
    QStringList seen;
    whenModalOpens([&](QWidget* picker) {
        auto* tree = picker->findChild<QTreeWidget*>("TreeView1");
        // Two groups exist but one is shown, since the tree at first leaves out a group without
        // members.
        seen << QString::number(tree->topLevelItemCount()); // groups with a member
        picker->findChild<QLineEdit*>("txt_item_name")->setText("Nickel");
        picker->findChild<QPushButton*>("Command3")->click(); // "Item in group"
        seen << prompter.lastText() << prompter.last().title << QString::number(tree->topLevelItemCount());
        picker->findChild<QRadioButton*>("Option1")->setChecked(true);
        // The percent sign works as a wildcard and case is ignored, so "empty%" finds "Empty
        // panel", the group that the opening tree left out.
        picker->findChild<QLineEdit*>("txt_item_name")->setText("empty%");
        picker->findChild<QPushButton*>("Command3")->click(); // "Group", as typed and without case
        seen << tree->topLevelItem(0)->text(0);
        picker->findChild<QRadioButton*>("Option2")->setChecked(true);
        picker->findChild<QPushButton*>("Command3")->click(); // "Item": no item is named so
        // An item search without a result empties the list, unlike the search in the tree, which
        // keeps its old content.
        seen << prompter.lastText() << QString::number(picker->findChild<QTreeView*>("ListView1")->model()->rowCount());
        seen << QString::number(picker->findChild<QTabWidget*>("SSTab1")->currentIndex());
        // Going back to the first tab must select the group search again, although the item search
        // was chosen a moment ago.
        picker->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(0);
        seen << QString::number(picker->findChild<QRadioButton*>("Option1")->isChecked());
        picker->findChild<QPushButton*>("cmd_cancel")->click();
    });
    click("cmd_quo_group");
    ASSERT_EQ(seen.size(), 9);
    EXPECT_EQ(seen[0], "1");
    EXPECT_EQ(seen[1], "        Not found        ");
    EXPECT_EQ(seen[2], "result");
    EXPECT_EQ(seen[3], "1") << "the tree keeps what it showed";
    EXPECT_TRUE(seen[4].startsWith("GR")) << seen[4].toStdString();
    EXPECT_TRUE(seen[4].contains(" --> Empty panel --> ...-->AOAC 999.10 --> ")) << seen[4].toStdString();
    EXPECT_EQ(seen[5], "Search not found         ");
    EXPECT_EQ(seen[6], "0");
    EXPECT_EQ(seen[7], "1") << "an item search shows the items";
    EXPECT_EQ(seen[8], "1") << "the Grouping tab chooses the group search";
}
