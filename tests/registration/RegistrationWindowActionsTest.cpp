/*
 * Drives the registration window through its own controls and checks the job, the fields and the
 * prompts that result. The tests cover choosing customers, the buttons each role may use, and
 * moving rows in the receipt list. A test sets up the role, customers and picker answer, opens the
 * window, and then clicks or types as a user would. Where a test puts samples straight into the
 * window's job, it calls RefreshReceiptList afterwards, because the list is rebuilt from the job
 * only on request.
 */
#include "JobModelFixtures.h"
#include "RegistrationWindowFixture.h"

#include "registration/ui/CustomerPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/ReceiptListModel.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleEntryPanel.h"
#include "registration/ui/TotalsPanel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;
using namespace pelmora::registration::ui;

namespace {

// The thirteen buttons that a view-only window disables.
QList<QWidget*> editingButtons(frmSample_regisJBL* window)
{
    // The controls are looked up by object name and type, so renaming one or changing its class
    // means changing this list too.
    return {control<QPushButton>(window, "cmd_copy_job"),  control<QPushButton>(window, "cmd_jbi_gsn"),
            control<QPushButton>(window, "Cmd_jbi_save"),  control<QPushButton>(window, "cmd_jbi_del"),
            control<QToolButton>(window, "cmd_reg_group"), control<QToolButton>(window, "cmd_sam_new"),
            control<QToolButton>(window, "cmd_sam_del"),   control<QPushButton>(window, "cmd_refresh_mrl"),
            control<QToolButton>(window, "cmd_splitcer"),  control<QToolButton>(window, "cmd_jbl_cusid"),
            control<QToolButton>(window, "cmd_inv_add"),   control<QPushButton>(window, "cmdBatchno"),
            control<QPushButton>(window, "cmdSampleID")};
}

QStringList customerFields(const CustomerPanel* panel)
{
    // The first three fields belong to the job's customer and the last three to the certificate's
    // customer, each as id, name and address. The names mislead here: txt_reg_cer_add holds the
    // address of the job's customer, and txt_reg_inv_add that of the certificate's.
    return {
        control<QLineEdit>(panel, "txt_reg_cus_id")->text(),   control<QLineEdit>(panel, "txt_reg_cus_name")->text(),
        control<QLineEdit>(panel, "txt_reg_cer_add")->text(),  control<QLineEdit>(panel, "txt_reg_cus_id_cer")->text(),
        control<QLineEdit>(panel, "txt_reg_cer_name")->text(), control<QLineEdit>(panel, "txt_reg_inv_add")->text()};
}

workflow::TestLineRecord priced(workflow::TestLineRecord line, double amount)
{
    line.Amount = amount;
    line.Active = QStringLiteral("A");
    return line;
}

} // namespace

TEST_F(RegistrationWindowTest, TheCustomerButtonFillsBothCustomersTheirAddressesAndTheDiscount)
{
    const qint64 customer = addCustomer("Thai Rice Export", "12 Rama IV Road", 7.5);
    openWindow();
    workflow::TestLineRecord line = priced(itemLine(1, QStringLiteral("Moisture")), 1000);
    window->job().JobSamples = {sample(QStringLiteral("rice"), {line})};
    window->RefreshReceiptList();
    // The name box gives the picker its search text. The blanks around it are cut off, but the
    // percent sign is passed on.
    control<QLineEdit>(window, "txt_reg_cus_name")->setText("  Thai%  ");
    // This is the customer the picker will answer with, so it has to be set before the click that
    // opens it.
    pickedCustomer = customer;
    control<QToolButton>(window, "cmd_jbl_cusid")->click();
    EXPECT_EQ(pickerSearchText, "Thai%");
    const QString id = QString::number(customer);
    EXPECT_EQ(customerFields(window->customer),
              (QStringList{id, "Thai Rice Export", "12 Rama IV Road", id, "Thai Rice Export", "12 Rama IV Road"}));
    // The discount is shown with six decimals. Applied to the line of 1000, 7.5 percent takes off
    // 75 and leaves a net total of 925.00.
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_DIS")->text(), "7.500000");
    EXPECT_EQ(control<QLabel>(window, "lbl_reg_net_total")->text(), "925.00");
    EXPECT_TRUE(window->registration().HasUnsavedChanges);
}

TEST_F(RegistrationWindowTest, TheCertificateButtonChangesOnlyTheCertificateCustomerAndACancelChangesNothing)
{
    // This customer has no discount, which the field shows as 0.000000. The certificate customer
    // has 2.5, so the field would change if the certificate button touched the discount.
    const qint64 jobCustomer = addCustomer("Thai Rice Export", "12 Rama IV Road", QVariant());
    const qint64 certificateCustomer = addCustomer("Hamburg Grain", "Hafenstrasse 1", 2.5);
    openWindow();
    pickedCustomer = jobCustomer;
    // Enter in the name box opens the picker just as the customer button does.
    QTest::keyClick(control<QLineEdit>(window, "txt_reg_cus_name"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_DIS")->text(), "0.000000");
    pickedCustomer = certificateCustomer;
    control<QToolButton>(window, "cmd_inv_add")->click();
    const QString job = QString::number(jobCustomer);
    const QString certificate = QString::number(certificateCustomer);
    const QStringList afterPicks{job,         "Thai Rice Export", "12 Rama IV Road",
                                 certificate, "Hamburg Grain",    "Hafenstrasse 1"};
    EXPECT_EQ(customerFields(window->customer), afterPicks);
    EXPECT_EQ(control<QLineEdit>(window, "txt_reg_DIS")->text(), "0.000000");

    // Without a picked customer the picker counts as cancelled.
    pickedCustomer.reset();
    control<QToolButton>(window, "cmd_jbl_cusid")->click();
    control<QToolButton>(window, "cmd_inv_add")->click();
    // Enter and the certificate button opened it once each, and the two cancelled tries make four.
    // This shows that the fields stayed as they were because of the cancel, and not because the
    // picker never opened.
    EXPECT_EQ(pickerOpenings, 4);
    EXPECT_EQ(customerFields(window->customer), afterPicks);
}

TEST_F(RegistrationWindowTest, TheRuleTableDecidesButtonsAndHandlers)
{
    const qint64 customer = addCustomer("Thai Rice Export", "12 Rama IV Road", QVariant());
    pickedCustomer = customer;
    struct RoleCase {
        const char* role;
        bool viewOnly;
    };
    // The role code is read without regard to case, as "lm" shows, and a code outside the known
    // roles, such as "Guest", gets the view-only window.
    for (const RoleCase& c : {RoleCase{"RC", false}, RoleCase{"SSD", false}, RoleCase{"CS", false},
                              RoleCase{"LM", true}, RoleCase{"lm", true}, RoleCase{"Guest", true}}) {
        // The role has to be in place before the window opens, since the buttons are checked right
        // after that.
        state.CurrentRoleCode = pelmora::common::Role::fromStored(c.role);
        pickerOpenings = 0;
        openWindow();
        // The casts give the list one element type; push buttons and tool buttons together would
        // not let the loop deduce one.
        for (QWidget* button : {static_cast<QWidget*>(control<QPushButton>(window, "Cmd_jbi_save")),
                                static_cast<QWidget*>(control<QToolButton>(window, "cmd_jbl_cusid")),
                                static_cast<QWidget*>(control<QToolButton>(window, "cmd_inv_add")),
                                static_cast<QWidget*>(control<QPushButton>(window, "cmdBatchno")),
                                static_cast<QWidget*>(control<QPushButton>(window, "cmdSampleID"))})
            EXPECT_EQ(button->isEnabled(), !c.viewOnly) << c.role << " " << qPrintable(button->objectName());
        // The whole set is checked only in this direction. For the other roles, just the five
        // buttons above are expected to be enabled.
        if (c.viewOnly) {
            for (QWidget* button : editingButtons(window))
                EXPECT_FALSE(button->isEnabled()) << c.role << " " << qPrintable(button->objectName());
        }
        // The list's pop-up menu follows the same rule; its prints stay.
        for (const char* entry : {"mnunew", "mnudelsam", "MnuCopySample"})
            EXPECT_EQ(window->findChild<QAction*>(entry)->isEnabled(), !c.viewOnly) << c.role << " " << entry;
        for (const char* entry : {"mnureceipt", "mnulabel", "mnupackaging"})
            EXPECT_TRUE(window->findChild<QAction*>(entry)->isEnabled()) << c.role << " " << entry;
        // NEW, the kind options and the moves stay for every role, and NEW keeps the rule.
        control<QPushButton>(window, "cmd_jbi_new")->click();
        for (QWidget* open : {static_cast<QWidget*>(control<QPushButton>(window, "cmd_jbi_new")),
                              static_cast<QWidget*>(control<QRadioButton>(window, "Option2")),
                              static_cast<QWidget*>(control<QPushButton>(window, "Command3")),
                              static_cast<QWidget*>(control<QWidget>(window, "SpinButton1"))})
            EXPECT_TRUE(open->isEnabled()) << c.role;
        // NEW resets the window, and this makes sure that it does not enable Save for a view-only
        // role on the way.
        EXPECT_EQ(control<QPushButton>(window, "Cmd_jbi_save")->isEnabled(), !c.viewOnly) << c.role;

        // The handlers ask the same table: Enter in the name box and the button itself.
        QTest::keyClick(control<QLineEdit>(window, "txt_reg_cus_name"), Qt::Key_Return);
        // The handler is called directly because a disabled button ignores clicks; the test would
        // otherwise never reach the handler's own check of the role.
        window->customer->cmd_inv_add_Click();
        // Two openings are expected for an editing role, one from Enter and one from the direct
        // call.
        EXPECT_EQ(pickerOpenings, c.viewOnly ? 0 : 2) << c.role;
        EXPECT_EQ(window->Cmd_jbi_save_Click(), false);

        // A view-only window closes without asking, whatever it holds.
        prompter.clear();
        // The unsaved change is what would normally bring up the question on closing. Without it,
        // a close without a prompt would prove nothing.
        window->markChanged();
        if (c.viewOnly) {
            EXPECT_TRUE(window->parentWidget()->close()) << c.role;
            EXPECT_TRUE(prompter.empty()) << c.role;
        } else {
            // An editing role is asked about the change, so the answer is prepared before the
            // window is closed.
            discard();
            window->parentWidget()->close();
        }
        // The next round opens a window of its own, so the pointer to the closed one is dropped.
        window = nullptr;
        prompter.clear();
    }
}

TEST_F(RegistrationWindowTest, MovesFollowTheSelectedRowAndStopAtTheEdges)
{
    openWindow();
    // The rows are Metals at 1, its items Lead, Zinc and Iron at 2 to 4, Moisture at 5, and Ash of
    // the second sample at 6.
    SampleRecord first = sample(QStringLiteral("rice"),
                                {priced(groupLine(9, QStringLiteral("Metals"),
                                                  {member(2, QStringLiteral("Lead")), member(3, QStringLiteral("Zinc")),
                                                   member(4, QStringLiteral("Iron"))}),
                                        300),
                                 priced(itemLine(1, QStringLiteral("Moisture")), 100)});
    SampleRecord second = sample(QStringLiteral("flour"), {priced(itemLine(5, QStringLiteral("Ash")), 50)});
    window->job().JobSamples = {first, second};
    window->RefreshReceiptList();
    ReceiptListPanel* list = window->receipt;
    // The names are read from the job again on every call, so each check sees the order after the
    // latest move and not a copy from before it.
    auto names = [this] { return lineNames(window->job().JobSamples.first()); };

    // Row 5, the single line, up past the group line and its three items: it is selected at row 1.
    list->selectRowNumber(5);
    control<QPushButton>(list, "Command3")->click();
    // The move steps over the group as a whole: Metals goes to row 2 and its items to rows 3 to 5,
    // still in their order.
    EXPECT_EQ(names(), (QStringList{"Moisture", "Metals(Lead,Zinc,Iron)"}));
    EXPECT_EQ(list->selectedRowNumber(), 1);
    EXPECT_TRUE(window->registration().HasUnsavedChanges);
    // At the top of its sample nothing moves; the row stays selected.
    control<QPushButton>(list, "Command3")->click();
    EXPECT_EQ(names(), (QStringList{"Moisture", "Metals(Lead,Zinc,Iron)"}));
    EXPECT_EQ(list->selectedRowNumber(), 1);
    // The first line of the second sample does not move into the first one.
    list->selectRowNumber(6);
    // SpinDown moves a row up. Ash is still at row 6, because the move before only changed rows
    // within the first sample.
    control<QToolButton>(list, "SpinDown")->click();
    EXPECT_EQ(window->job().JobSamples.at(1).Lines.size(), 1);
    EXPECT_EQ(list->selectedRowNumber(), 6);
    // An item moves among its group's items; the spin button's upper arrow moves down.
    list->selectRowNumber(3);
    control<QToolButton>(list, "SpinUp")->click();
    // Lead at row 3 changes places with Zinc at row 4, and the selection follows Lead to row 4.
    EXPECT_EQ(names(), (QStringList{"Moisture", "Metals(Zinc,Lead,Iron)"}));
    EXPECT_EQ(list->selectedRowNumber(), 4);
    list->selectRowNumber(5);
    control<QPushButton>(list, "Command2")->click();
    // Iron at row 5 is the last item of its group. It neither moves nor leaves the group, although
    // the Ash line follows it in the list.
    EXPECT_EQ(names(), (QStringList{"Moisture", "Metals(Zinc,Lead,Iron)"}));
    EXPECT_EQ(list->selectedRowNumber(), 5);
    // Rows carry their place in the job for the handlers that read them.
    const auto source = list->model()->index(4, 0).data(ReceiptListModel::SourceRole).value<ReceiptRowSource>();
    // Model row 4 is row 5 of the list, which is Iron. Its place is counted from 0, so the third
    // item has 2.
    EXPECT_EQ(source.detail, 2);
    EXPECT_EQ(list->model()->index(0, int(ReceiptColumn::Price)).data().toString(), "100.00");
    // The sample index is in the model but hidden from the user.
    EXPECT_TRUE(control<QTreeView>(list, "LVreceipt")->isColumnHidden(int(ReceiptColumn::SampleIndex)));
}

TEST_F(RegistrationWindowTest, MovesWithoutRowsOrSelectionDoNothing)
{
    openWindow();
    control<QPushButton>(window, "Command3")->click();
    control<QPushButton>(window, "Command2")->click();
    // With no rows there is nothing to move, and a click without effect must not mark the job as
    // changed.
    EXPECT_FALSE(window->registration().HasUnsavedChanges);
    window->job().JobSamples = {
        sample(QStringLiteral("rice"), {itemLine(1, QStringLiteral("A")), itemLine(2, QStringLiteral("B"))})};
    window->RefreshReceiptList();
    // A could move below B here, so the unchanged order shows that the missing selection is what
    // stops the move.
    control<QPushButton>(window, "Command2")->click();
    EXPECT_EQ(lineNames(window->job().JobSamples.first()), (QStringList{"A", "B"}));
}
