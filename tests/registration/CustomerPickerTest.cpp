/*
 * Tests the customer search and the picker window that uses it: which customers a typed text
 * finds, what a pick leaves in the shared state, and how the window behaves when it is reopened,
 * sorted or cleared. The caller's search text goes in through state.handOff, and the picked values
 * come back in the Picked fields of state. Where the window is opened through openModal, the
 * callback plays the user on the open form, and the checks on the picked values follow once the
 * call has returned.
 */
#include "PickerFixture.h"

#include "db/Query.h"
#include "registration/CustomerPickList.h"
#include "registration/ui/frmCustomerList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pelmora;
using namespace pelmora::registration;
using registration::ui::frmCustomerList;

namespace {

class CustomerPickerTest : public registration::test::PickerTest {
protected:
    // Runs the search without a window and keeps the order of the query, so the expected lists
    // check sorting as well.
    QStringList names(const CustomerSearch& search)
    {
        db::Query q = searchCustomers(db(), search);
        QStringList found;
        while (q.next())
            found << q.text("name");
        return found;
    }

    // The name has to match the box's object name: findChild gives null otherwise, and the callers
    // use the pointer straight away.
    static QLineEdit* box(frmCustomerList& form, const char* name) { return form.findChild<QLineEdit*>(name); }
    static QTreeView* list(frmCustomerList& form) { return form.list(); }
};

TEST_F(CustomerPickerTest, TheSearchTakesEachTextAsTypedWithoutRegardToCase)
{
    addCustomer({"C001", "ABC Trading"});
    addCustomer({"C002", "abc trading", "ABC Thai"});
    addCustomer({"C003", "XYZ ABC Co"});
    addCustomer({"C004", "Traders' Union"});
    // Inactive, although its name fits "%ABC%"; it must be missing from each result below,
    // including the one for an empty search.
    addCustomer({"C005", "ABC Trading Old", {}, "N"});

    // The three texts of a search are the code, the name and the second name. "C00_" fits all the
    // codes, so in the fifth case it is the second name that narrows the result to C002.
    const struct {
        const char* name;
        CustomerSearch search;
        QStringList found;
    } cases[] = {
        {"a plain name matches the whole name", {{}, "ABC Trading", {}}, {"ABC Trading", "abc trading"}},
        {"% for any run of characters", {{}, "%ABC%", {}}, {"ABC Trading", "abc trading", "XYZ ABC Co"}},
        {"blanks around the text are ignored", {{}, "  XYZ ABC Co ", {}}, {"XYZ ABC Co"}},
        {"a quote is a character like any other", {{}, "Traders' Union", {}}, {"Traders' Union"}},
        {"code and second name narrow together", {"C00_", {}, "abc%"}, {"abc trading"}},
        {"nothing typed lists every active customer, by name",
         {},
         {"ABC Trading", "abc trading", "Traders' Union", "XYZ ABC Co"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(c.search), c.found) << c.name;
}

TEST_F(CustomerPickerTest, APickHandsBackTheTwelveValuesAndHidesThePickerWithItsRowsUntilCancel)
{
    const qint64 abc = addCustomer({"C001", "ABC Trading", "เอบีซี", "A", 7.5, "1 Rice Road"});
    addCustomer({"C002", "XYZ ABC Co"});
    // The blanks around the text are deliberate: the name box is expected to show it trimmed.
    state.handOff.CustomerSearchText = " %ABC% ";

    // A QPointer turns null when its form is destroyed. That tells a picker that was only hidden
    // after a pick from one that is gone after Cancel.
    QPointer<frmCustomerList> first;
    EXPECT_TRUE(openModal<frmCustomerList>("frmCustomerList", [&](frmCustomerList& form) {
        first = &form;
        EXPECT_EQ(form.windowTitle(), "Customer ");
        EXPECT_EQ(box(form, "txt_cus_name")->text(), "%ABC%");
        EXPECT_EQ(shown(list(form), 2), QStringList({"ABC Trading", "XYZ ABC Co"}));
        EXPECT_EQ(shown(list(form), 0), QStringList({"1", "2"}));
        // The search handed over has already filled the list, so the list has the focus and Return
        // picks the first row at once.
        EXPECT_EQ(form.focusWidget(), list(form));
        QTest::keyClick(list(form), Qt::Key_Return);
    }));
    EXPECT_EQ(state.PickedCustomerId, abc);
    EXPECT_EQ(state.PickedCustomerCode, "C001");
    EXPECT_EQ(state.PickedCustomerName, "ABC Trading");
    EXPECT_EQ(state.PickedCustomerName2, "เอบีซี");
    EXPECT_EQ(state.PickedCustomerAddress, "1 Rice Road");
    EXPECT_EQ(state.PickedCustomerSpecialDiscount, 7.5);
    EXPECT_EQ(state.PickedCustomerTel, "");

    // The next opening shows the same search, rows and sort, whatever the caller searches now.
    state.handOff.CustomerSearchText = "XYZ%";
    EXPECT_FALSE(openModal<frmCustomerList>("frmCustomerList", [&](frmCustomerList& form) {
        // The same address as before shows that the hidden form was reused and not built again.
        EXPECT_EQ(&form, first.data());
        EXPECT_EQ(box(form, "txt_cus_name")->text(), "%ABC%");
        EXPECT_EQ(shown(list(form), 2), QStringList({"ABC Trading", "XYZ ABC Co"}));
        form.findChild<QPushButton*>("Command1")->click();
    }));
    EXPECT_FALSE(state.PickedCustomerId) << "Cancel after an earlier pick hands back nothing";
    EXPECT_TRUE(first.isNull());

    // After a Cancel the picker starts afresh.
    state.handOff.CustomerSearchText.clear();
    EXPECT_TRUE(openModal<frmCustomerList>("frmCustomerList", [&](frmCustomerList& form) {
        // With no text handed over, nothing is searched on opening: the list is empty and the
        // focus waits in the name box.
        EXPECT_TRUE(shown(list(form), 2).isEmpty());
        EXPECT_EQ(form.focusWidget(), box(form, "txt_cus_name"));
        box(form, "txt_cus_name")->setText("XYZ%");
        QTest::keyClick(box(form, "txt_cus_name"), Qt::Key_Return);
        // Item views receive mouse events on their viewport, and visualRect gives its rectangle in
        // the viewport's coordinates. One click on the row is enough to pick it.
        QTest::mouseClick(list(form)->viewport(), Qt::LeftButton, {},
                          list(form)->visualRect(list(form)->model()->index(0, 0)).center());
    }));
    EXPECT_EQ(state.PickedCustomerName, "XYZ ABC Co");
    // This customer has no discount, so the 7.5 of the earlier pick must not remain.
    EXPECT_FALSE(state.PickedCustomerSpecialDiscount);
}

TEST_F(CustomerPickerTest, OneDirectionSortsEveryColumnAsTextDescendingFirstAndClearEmptiesOnlyTheBoxes)
{
    // Eleven customers are needed for text order to differ from number order, as "K11" sorts
    // before "K2".
    for (int i = 1; i <= 11; ++i)
        addCustomer({QStringLiteral("K%1").arg(i), QStringLiteral("Customer %1").arg(i)});
    shell::WindowContext context{state, *windows, state.handOff};
    frmCustomerList form(context);
    form.show();
    form.cms_cus_search_Click();
    EXPECT_EQ(shown(list(form), 0).mid(0, 3), QStringList({"1", "2", "3"}));

    clickHeader(list(form), 1); // Code, descending, as text: K9 ... K2, K11, K10, K1, numbered 1 to 11
    EXPECT_EQ(shown(list(form), 1), QStringList({"K9", "K8", "K7", "K6", "K5", "K4", "K3", "K2", "K11", "K10", "K1"}));
    EXPECT_EQ(shown(list(form), 0).mid(0, 3), QStringList({"1", "2", "3"}));
    clickHeader(list(form), 0); // " No", the next click: ascending, by those numbers as text: 1, 10, 11, 2, ...
    // After the first sort K9 has number 1, K8 has 2, K10 has 10 and K1 has 11. Sorted as text, 1,
    // 10, 11, 2 gives K9, K10, K1, K8.
    EXPECT_EQ(shown(list(form), 1).mid(0, 4), QStringList({"K9", "K10", "K1", "K8"}));
    // The rows are numbered afresh after each sort, so the first column again counts from 1.
    EXPECT_EQ(shown(list(form), 0).mid(0, 3), QStringList({"1", "2", "3"}));

    box(form, "txt_cus_code")->setText("K1");
    box(form, "txt_cus_name2")->setText("x");
    form.Command2_Click();
    EXPECT_EQ(
        box(form, "txt_cus_code")->text() + box(form, "txt_cus_name")->text() + box(form, "txt_cus_name2")->text(), "");
    // Clearing the boxes starts no new search; the eleven rows stay as they were.
    EXPECT_EQ(list(form)->model()->rowCount(), 11);
    EXPECT_TRUE(prompter.empty());
}

} // namespace
