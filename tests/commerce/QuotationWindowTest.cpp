#include "commerce/QuotationStore.h"
#include "commerce/ui/frmQuotation.h"
#include "common/ServerDates.h"
#include "support/ScreenTest.h"
#include "QuotationFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::commerce;

namespace {

class QuotationWindowTest : public test::ScreenTest<ui::frmQuotation> {
protected:
    QuotationWindowTest()
    {
        state.CurrentSectionId = fixture.sectionId();
        state.CurrentStaffName = QStringLiteral("ADMINISTRATOR");
        state.CurrentSectionName = QStringLiteral("Chemistry");
    }
    QString label(const QString& name) { return find<QLabel>(name)->text(); }
    QTableWidget* grid() { return find<QTableWidget>("MfgQuotation"); }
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
        const qint64 metals = fixture.addGroup("Heavy metals", 4500, {lead, cadmium, arsenic});
        const qint64 moisture = fixture.addItem("Moisture", 100);
        QuotationStore(db()).save(fixture.draft({fixture.itemLine(moisture, "Moisture", 100),
                                                 fixture.groupLine(metals, "Heavy metals", 4500, "Y",
                                                                   {{lead, "Lead"}, {cadmium, "Cadmium"}, {arsenic, "Arsenic"}})}),
                                  1, QStringLiteral("CS"));
        type("msk_quo_ref", "6200001");
        pressEnter(box("msk_quo_ref"));
    }

    test::QuotationFixture fixture{db()};
};

} // namespace

TEST_F(QuotationWindowTest, NewShowsTheDefaultsOfANewQuotation)
{
    const qint64 newest = fixture.addManager("LM01", "Lab Manager", fixture.sectionId());
    open();
    EXPECT_EQ(form->windowTitle(), "Quotation");
    EXPECT_EQ(box("msk_quo_ref")->displayText(), "__/_____");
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
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(grid()->horizontalHeaderItem(2)->text(), " UNIT PRICE ");
    EXPECT_EQ(label("lbl_total_item"), " Total 0 items ");
    for (const char* total : {"lbl_quo_total", "lbl_qty_total", "lbl_quo_net_total", "lbl_quo_VATX", "lbl_quo_grand"})
        EXPECT_EQ(label(total), "0.00") << total;
    EXPECT_FALSE(button("Command1")->isEnabled());
    EXPECT_TRUE(button("Cmd_quo_save")->isEnabled());
    EXPECT_FALSE(find<QGroupBox>("Frame3")->isEnabled());
}

TEST_F(QuotationWindowTest, ViewingRolesFindTheEditingButtonsOff)
{
    for (const QString role : {"TL", "AstLM", "AsstGM"}) {
        open(role);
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
    EXPECT_EQ(label("lbl_total_item"), " Total 4 items ");
    EXPECT_EQ(label("lbl_quo_grand"), "4,922.00");
    EXPECT_TRUE(button("Command1")->isEnabled());

    grid()->setCurrentCell(1, 0);
    EXPECT_TRUE(find<QGroupBox>("Frame3")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>("Optgroup")->isChecked());
    EXPECT_TRUE(box("txt_price")->isEnabled());
    EXPECT_EQ(box("txt_price")->text(), "4,500.00");
    find<QRadioButton>("Optitem")->click();
    EXPECT_EQ(box("txt_price")->text(), "4,800.00") << "the members' sum";
    EXPECT_FALSE(box("txt_price")->isEnabled());

    grid()->setCurrentCell(3, 0);
    EXPECT_FALSE(find<QGroupBox>("Frame3")->isEnabled());
    EXPECT_EQ(box("txt_price")->text(), "");
    grid()->setCurrentCell(0, 0);
    EXPECT_FALSE(find<QGroupBox>("Frame3")->isEnabled()) << "a single item's row";
}

TEST_F(QuotationWindowTest, TheCustomerCodeFindsOnlyAnActiveCustomer)
{
    fixture.addCustomer("C002", "Siam Grain", "A", "Siam Grain Export");
    fixture.addCustomer("C003", "Old Mill", "N");
    fixture.addCustomer("O'N1", "O'Neill Trading");
    open();
    pressEnter(box("txt_quo_code"));
    EXPECT_EQ(prompter.lastText(), "Please enter code");
    EXPECT_EQ(prompter.last().title, "Information");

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
    type("txt_quo_code", "O'N1");
    pressEnter(box("txt_quo_code"));
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(box("txt_quo_to")->text(), "O'Neill Trading");

    type("txt_quo_code", "C003");
    pressEnter(box("txt_quo_code"));
    EXPECT_EQ(prompter.lastText(), "Customer not found");
    for (const char* name : {"txt_quo_code", "txt_quo_to", "txt_quo_attn", "txt_quo_add", "txt_quo_tel", "txt_quo_fax", "txt_quo_mobile"})
        EXPECT_EQ(box(name)->text(), "") << name;
}

TEST_F(QuotationWindowTest, SaveStoresTheLoadedQuotationAndLoadsItAgain)
{
    open();
    loadStoredQuotation();
    type("txt_quo_add", "7 Harbour Road");
    prompter.clear();
    click("Cmd_quo_save");
    EXPECT_EQ(prompter.boxes().first().text, "Quotation Ref. No. 62/00001  Saved Completely ");
    EXPECT_EQ(box("txt_quo_add")->text(), "7 Harbour Road");
    EXPECT_EQ(count("SELECT count(*) FROM quotation_detail"), 4);
    EXPECT_EQ(grid()->item(0, 0)->text(), " Moisture");

    type("msk_quo_ref", "6200009");
    prompter.clear();
    click("Cmd_quo_save");
    EXPECT_EQ(prompter.lastText(), "You can not Change Ref no. from 62/00001  to 62/00009");
    EXPECT_EQ(box("msk_quo_ref")->text(), "62/00001");
}

TEST_F(QuotationWindowTest, SaveRefusesInTheWindowsOrderAndWritesNothing)
{
    open();
    box("msk_quo_date")->clear();
    click("Cmd_quo_save");
    EXPECT_EQ(prompter.boxes().first().text, "Please enter Date");
    EXPECT_EQ(focused(), box("msk_quo_date"));
    EXPECT_EQ(count("SELECT count(*) FROM quotation"), 0);
}

TEST_F(QuotationWindowTest, ANumberBoxRefusesWhatIsNoNumberAndAnEmptyDiscountShowsNone)
{
    open();
    type("txt_quo_DIS", "1.2.");
    EXPECT_EQ(prompter.lastText(), "Discount is invalid format number ");
    EXPECT_EQ(box("txt_quo_DIS")->text(), "");
    type("txt_quo_DIS", "5");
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
    EXPECT_EQ(box("msk_quo_ref")->text(), "62/00042");
    EXPECT_FALSE(button("Command1")->isEnabled());
}
