/*
 * Tests entering, searching, deleting and listing customers. Most tests work the widgets of the
 * configuration window and then look at the message, the grid or the stored rows; the rule on
 * deletion and the selection of the listing are tested without the window, on MasterTableStore and
 * customerListing(). The discount is both a value to save and, together with a comparison sign, a
 * search condition, so its checks are tested in both uses.
 */
#include "ConfigScreen.h"

#include "config/ConfigTables.h"
#include "config/CustomerListing.h"
#include "workflow/MasterTableStore.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace pelmora::test {

namespace {

class CustomerTabTest : public ConfigScreen {
protected:
    // Begins with the New button, so that the values are entered as a new customer, and leaves the
    // saving to the caller.
    void enterCustomer(const QString& code, const QString& discount, const QString& email, const QString& currency)
    {
        click("cmd_cus_new");
        type("txt_cus_code", code);
        type("txt_cus_discount", discount);
        type("txt_cus_email", email);
        combo("db_cus_currency")->setCurrentText(currency);
    }
    // code|discount|currency of the one customer stored; empty: none.
    QString savedCustomer()
    {
        // The left join keeps a customer without a currency in the result, with an empty last
        // part.
        db::Query q(
            db(),
            "SELECT cu.code, cu.special_discount, cc.code FROM customer cu LEFT JOIN currency cc ON cc.id = cu.currency_id");
        q.exec();
        if (!q.next())
            return {};
        // A missing discount must stay distinct from zero, so NULL becomes an empty text. Going
        // through a double drops trailing zeros, whatever scale the database returns: 7.00 reads
        // "7".
        const QString discount = q.value(1).isNull() ? QString() : QString::number(q.value(1).toDouble());
        return q.text(0) + "|" + discount + "|" + q.text(2);
    }
};

} // namespace

TEST_F(CustomerTabTest, SaveChecksCodeDiscountEmailAndCurrencyInTurn)
{
    struct Case {
        const char* code;
        const char* discount;
        const char* email;
        const char* currency;
        const char* message;
        const char* stored; // code|discount|currency of the row saved; empty: nothing saved
    };
    // Each refused row has a single wrong field, which ties the message to that field. Too many
    // decimals are no error: 12.3456 is cut to 12.34 and saved. Nine digits before the point are
    // an overflow, reported apart from text that is no number.
    const Case cases[] = {
        {"abc", "12.3456", "", "", "Saved Completely     ", "ABC|12.34|"},
        {"abc", "7", "lab@example.com", "USD", "Saved Completely     ", "ABC|7|USD"},
        {"abc", "", "", "THB", "Saved Completely     ", "ABC||THB"},
        {"", "1", "", "", "Please enter code", ""},
        {"abc", "123456789", "", "", "Discount overflow, please enter discount again", ""},
        {"abc", "1..2", "", "", "Please enter discount in number format", ""},
        {"abc", "", "a@b.c", "", "Invalid e-mail, please enter e-mail again", ""},
        {"abc", "", "a b@example.com", "", "Invalid e-mail, please enter e-mail again", ""},
        {"abc", "", "a@b@example.com", "", "Invalid e-mail, please enter e-mail again", ""},
        {"abc", "", "", "XYZ", "Invalid currency     ", ""},
    };
    open();
    for (const Case& c : cases) {
        // Nearly all cases use the same code, which would be refused as existing if the row of an
        // earlier case were still there.
        db::execute(db(), "DELETE FROM customer");
        enterCustomer(c.code, c.discount, c.email, c.currency);
        click("cmd_cus_save");
        EXPECT_EQ(prompter.lastText(), c.message) << c.code << " " << c.discount << " " << c.email << " " << c.currency;
        // For a refused case this also shows that nothing was written before the message.
        EXPECT_EQ(savedCustomer(), QString::fromUtf8(c.stored)) << c.message;
    }
}

TEST_F(CustomerTabTest, ACodeIsStoredOnceInAnyCaseWithItsStamps)
{
    open();
    enterCustomer("abc", "", "", "");
    click("cmd_cus_save");
    // In SQL a NULL operand makes the whole concatenation NULL, so this text can only come out if
    // name2 holds an empty string.
    EXPECT_EQ(stored("SELECT code || '|' || name2 || '|' || system_staff FROM customer"), "ABC||1")
        << "empty texts are stored as ''";
    // Codes are stored in capitals, so both spellings come to "ABC" and collide.
    enterCustomer("Abc", "", "", "");
    click("cmd_cus_save");
    EXPECT_EQ(prompter.lastText(), "Code already existed    ");
    EXPECT_EQ(stored("SELECT count(*) FROM customer"), "1");
}

TEST_F(CustomerTabTest, ACustomerWithAQuotationOrAJobIsNotDeleted)
{
    // The helper wants one further column; no reference is needed here, so name2 merely takes a
    // filler value.
    const qint64 quoted = insertCustomer("Q1", "name2", 0);
    db::insertReturningId(db(), "quotation",
                          {{"qt_no", "QT000001"},
                           {"qt_date", QDate(2026, 1, 5)},
                           {"customer_id", quoted},
                           {"system_staff", 1},
                           {"system_date", QDateTime::currentDateTime()}});
    const qint64 free = insertCustomer("F1", "name2", 0);
    // The store acts for a role that holds every right, so a refusal can only come from the
    // quotation that refers to the customer.
    workflow::MasterTableStore store(db(), config::customerTable(), {pelmora::common::Role::fromStored("SSD"), 1});
    EXPECT_EQ(store.remove(quoted), workflow::MasterDeleteOutcome::InUse);
    EXPECT_EQ(store.remove(free), workflow::MasterDeleteOutcome::Deleted);
    EXPECT_EQ(stored("SELECT code FROM customer"), "Q1");
}

TEST_F(CustomerTabTest, SaveAfterSearchInsertsInsteadOfOverwritingTheLoadedCustomer)
{
    insertCustomer("OLD", "name2", 0);
    open();
    click("cmd_cus_search");
    chooseRow("dgcustomer", 0);
    EXPECT_TRUE(button("cmd_cus_delete")->isEnabled());
    // From here the window holds a loaded customer whose code has been typed over, the state in
    // which a save could hit the wrong row.
    type("txt_cus_code", "NEW");
    click("cmd_cus_search");
    // The second search lets go of the loaded customer, which the disabled Delete button shows;
    // the save that follows has no row to update and must insert.
    EXPECT_FALSE(button("cmd_cus_delete")->isEnabled());
    click("cmd_cus_save");
    EXPECT_EQ(stored("SELECT count(*) FROM customer"), "2");
    // The smallest id is that of the row inserted first, so this proves that the old customer kept
    // its code.
    EXPECT_EQ(stored("SELECT code FROM customer WHERE id = (SELECT min(id) FROM customer)"), "OLD");
}

TEST_F(CustomerTabTest, TheListingIsSelectedByTheStarredBoxesAndNamesThem)
{
    struct Case {
        config::CustomerListingFilter filter;
        const char* formula;
        const char* periods;
    };
    // The formula and the printed text treat the same input differently: "ABC%" turns into the
    // wildcard 'ABC*' in the formula but is printed as typed, and the quote in O'Hara is doubled
    // only in the formula. Once a customer is loaded, the address boxes count neither as a
    // condition nor in the text.
    const Case cases[] = {
        {{.status = "Active"}, "{customer.active} = 'A'", " Status : Active;"},
        {{.code = "ABC%", .status = "Inactive"},
         "{customer.code} like 'ABC*' and {customer.active} = 'N'",
         " Code : ABC%;  Status : Inactive;"},
        {{.name = "O'Hara", .status = "Active"},
         "{customer.name} like 'O''Hara' and {customer.active} = 'A'",
         " Name : O'Hara;  Status : Active;"},
        {{.discount = "10", .comparison = ">=", .status = "Active"},
         "{customer.special_discount} >= 10 and {customer.active} = 'A'",
         " Discount : >= 10;  Status : Active;"},
        {{.address = "Bangkok", .address2 = "Soi 3", .status = "Active", .customerLoaded = true},
         "{customer.active} = 'A'",
         " Status : Active;"},
        {{.address = "Bangkok", .status = "Active"},
         "{customer.address} like 'Bangkok' and {customer.active} = 'A'",
         " Address : Bangkok;  Status : Active;"},
    };
    for (const Case& c : cases) {
        const reporting::BatchDocument listing = config::customerListing(c.filter);
        EXPECT_EQ(listing.reportName, "Master\\customer.rpt");
        EXPECT_EQ(listing.selection.formulaText(), c.formula);
        // An assertion rather than an expectation, because first() on an empty list is not
        // allowed.
        ASSERT_EQ(listing.formulas.size(), 1);
        EXPECT_EQ(listing.formulas.first().second.toString(), c.periods);
    }
}

TEST_F(CustomerTabTest, TheDiscountIsSearchedAndPrintedWithTheChosenComparison)
{
    const qint64 low = insertCustomer("LOW", "name2", 0);
    const qint64 high = insertCustomer("HIGH", "name2", 0);
    // insertCustomer() sets no discount, so the two values are added here, one on either side of
    // the 10 searched for.
    db::execute(db(), "UPDATE customer SET special_discount = 5 WHERE id = :id", {{":id", low}});
    db::execute(db(), "UPDATE customer SET special_discount = 12.5 WHERE id = :id", {{":id", high}});
    open();
    showTabOf("txt_cus_code");
    type("txt_cus_discount", "10");
    combo("cbo_cus_ops")->setCurrentText(">=");
    click("cmd_cus_search");
    // Only 12.5 meets ">= 10"; the counter must agree with the rows listed.
    EXPECT_EQ(listed("dgcustomer", 0), QStringList({"HIGH"}));
    EXPECT_EQ(find<QLabel>("lbl_counter")->text(), "Total : 1 Items");

    click("cmd_jbi_rep");
    const QString text = reportShown();
    // The text read back from the viewer has one blank between the conditions, where the formula
    // of the listing has two.
    EXPECT_TRUE(text.contains("Discount : >= 10; Status : Active;")) << text.toStdString();
    EXPECT_TRUE(text.contains("HIGH")) << text.toStdString();
    EXPECT_FALSE(text.contains("LOW")) << text.toStdString();

    // New also resets the comparison, so a sign left from one search does not carry over to the
    // next entry.
    click("cmd_cus_new");
    EXPECT_EQ(combo("cbo_cus_ops")->currentText(), "=");
}

TEST_F(CustomerTabTest, ASearchWithADiscountThatIsNoNumberIsRefusedBeforeItRuns)
{
    insertCustomer("LOW", "name2", 0);
    open();
    showTabOf("txt_cus_code");
    // Fills the grid first, so that the loop has a listing that must remain unchanged after each
    // refusal.
    click("cmd_cus_search");
    ASSERT_EQ(listed("dgcustomer", 0), QStringList({"LOW"}));
    struct Case {
        const char* discount;
        const char* message;
    };
    for (const Case& c :
         {Case{"abc", "Please enter discount in number format"}, Case{"1..2", "Please enter discount in number format"},
          Case{"123456789", "Discount overflow, please enter discount again"}}) {
        // Forgets earlier messages, so that the count below covers this case alone and a second
        // box for the same mistake would be noticed.
        prompter.clear();
        box("txt_cus_discount")->setText(QString::fromLatin1(c.discount)); // pasted past the key filter
        click("cmd_cus_search");
        ASSERT_EQ(prompter.boxes().size(), 1) << c.discount;
        EXPECT_EQ(prompter.lastText(), c.message) << c.discount;
        EXPECT_EQ(listed("dgcustomer", 0), QStringList({"LOW"})) << "nothing ran: " << c.discount;
        // The cursor must be back in the box that needs correcting.
        EXPECT_EQ(focused(), box("txt_cus_discount")) << c.discount;
    }
}

TEST_F(CustomerTabTest, TheDotsButtonMakesTheNameBoxTallAndOneLineHighInTurn)
{
    open();
    showTabOf("Command1");
    auto* name = find<QPlainTextEdit>("txt_cus_name1");
    click("Command1");
    // The height is read after each click because the same button switches both ways; the third
    // click must give exactly the first height again, so repeated use does not let the box drift.
    const int tall = name->height();
    click("Command1");
    const int oneLine = name->height();
    EXPECT_GT(tall, oneLine * 10);
    click("Command1");
    EXPECT_EQ(name->height(), tall);
}

} // namespace pelmora::test
