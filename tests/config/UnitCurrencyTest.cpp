/*
 * Checks the unit and currency tabs of the form, and beneath them MasterTableStore, so that the
 * rules on fixed and used records hold without the form too. Most tests type into the boxes,
 * click, and compare the prompt with the row stored or left alone. The currency tests count on THB
 * as id 1 and USD as id 2 being in the database already. Records needed in a list are inserted
 * before the form opens or before a search reads them.
 */
#include "ConfigScreen.h"

#include "config/ConfigTables.h"
#include "workflow/MasterTableStore.h"

namespace pelmora::test {

namespace {

using workflow::MasterSaveOutcome;
using workflow::MasterValues;

class UnitCurrencyTest : public ConfigScreen {
protected:
    void enterCurrency(const QString& code, const QString& name, const QString& rate)
    {
        // Starts from an empty tab, so that the save makes a new currency and does not change the
        // one chosen before.
        click("cmd_cur_new");
        type("txt_cur_code", code);
        type("txt_cur_country", "Japan");
        type("txt_cur_name", name);
        type("txt_cur_ex_rate", rate);
    }
    // Chooses the currency row with the code in the list.
    void chooseCurrency(const QString& code) { chooseRow("dgcurrency", int(listed("dgcurrency", 2).indexOf(code))); }
};

} // namespace

TEST_F(UnitCurrencyTest, AUnitCodeIsStoredTrimmedInUpperCaseAndOnlyOnce)
{
    open();
    type("txt_unit_code", " kg ");
    type("txt_unit_name", "Kilogram");
    click("cmd_unit_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    // In SQL, joining with NULL gives NULL, so the text "KG|" can appear only if the remark is an
    // empty string.
    EXPECT_EQ(stored("SELECT code || '|' || remarks FROM unit"), "KG|") << "an empty remark is stored as ''";
    EXPECT_EQ(listed("dgunit", 2), QStringList({"KG"})) << "SAVE lists every unit";

    // In upper case this is KG again, so the code is refused although the name is new. The next
    // try turns it round, with a new code and a known name.
    type("txt_unit_code", "Kg");
    type("txt_unit_name", "Kilo");
    click("cmd_unit_save");
    EXPECT_EQ(prompter.lastText(), "Code already existed    ");
    EXPECT_EQ(focused(), box("txt_unit_code"));
    type("txt_unit_code", "KGM");
    type("txt_unit_name", "KILOGRAM");
    click("cmd_unit_save");
    EXPECT_EQ(prompter.lastText(), "Name already existed    ") << "names compare without regard to case";
    EXPECT_EQ(stored("SELECT count(*) FROM unit"), "1");
}

TEST_F(UnitCurrencyTest, AUnitThatOnlyACommodityUsesIsNotDeleted)
{
    const qint64 kg = db::insertReturningId(db(), "unit", {{"code", "KG"}, {"name", "Kilogram"}});
    db::insertReturningId(db(), "commodity", {{"bkk_code", "RIC"}, {"name", "Rice"}, {"active", "A"}, {"unit_id", kg}});
    open();
    click("cmd_unit_search");
    chooseRow("dgunit", 0);
    click("cmd_unit_delete");
    EXPECT_EQ(prompter.lastText(), "You can not delete this record");
    // The refusal is the only box, so the user is not asked to confirm a delete that cannot
    // happen.
    EXPECT_EQ(prompter.boxes().size(), 1) << "refused before the question";
    workflow::MasterTableStore store(db(), config::unitTable(), {pelmora::common::Role::fromStored("SSD"), 1});
    // Asks the store directly: the unit is protected there as well, and not just by the panel.
    EXPECT_EQ(store.remove(kg), workflow::MasterDeleteOutcome::InUse);
}

TEST_F(UnitCurrencyTest, TheNumberColumnCountsTheListedRowsAfterAFilteredSearch)
{
    for (const char* code : {"G", "MG", "MGKG", "ML", "PPM"})
        db::insertReturningId(db(), "unit", {{"code", code}, {"name", QStringLiteral("Unit ") + code}});
    open();
    type("txt_unit_code", "M%");
    click("cmd_unit_search");
    EXPECT_EQ(listed("dgunit", 2), QStringList({"MG", "MGKG", "ML"}));
    // The numbers are positions in the result and not ids: G is left out and MG, MGKG and ML count
    // from 1.
    EXPECT_EQ(listed("dgunit", 1), QStringList({"1", "2", "3"}));
    EXPECT_EQ(box("txt_unit_code")->text(), "M%") << "a search with criteria keeps the boxes";
    // NEW clears the pattern, and a search with empty boxes lists all five units.
    click("cmd_unit_new");
    click("cmd_unit_search");
    EXPECT_EQ(listed("dgunit", 1).size(), 5);
}

TEST_F(UnitCurrencyTest, TheFixedCurrenciesLockTheirBoxesUntilTheTabIsEmptied)
{
    open();
    chooseCurrency("THB");
    for (const char* name : {"txt_cur_code", "txt_cur_name", "txt_cur_ex_rate", "cmd_cur_save", "cmd_cur_delete"})
        EXPECT_FALSE(find<QWidget>(name)->isEnabled()) << "THB: " << name;
    // The country box stays open although SAVE is locked for THB.
    EXPECT_TRUE(box("txt_cur_country")->isEnabled());

    chooseCurrency("USD");
    EXPECT_FALSE(box("txt_cur_code")->isEnabled());
    EXPECT_FALSE(box("txt_cur_name")->isEnabled());
    // For USD the rate is the part that may change, so its box gets the focus and SAVE stays
    // enabled.
    EXPECT_TRUE(box("txt_cur_ex_rate")->isEnabled());
    EXPECT_TRUE(button("cmd_cur_save")->isEnabled());
    EXPECT_FALSE(button("cmd_cur_delete")->isEnabled());
    EXPECT_EQ(focused(), box("txt_cur_ex_rate"));
    type("txt_cur_ex_rate", "34.5");
    click("cmd_cur_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    EXPECT_EQ(stored("SELECT ex_rate FROM currency WHERE id = 2").toDouble(), 34.5);

    // THB locks the most boxes, which makes it the row to show that NEW unlocks them again.
    chooseCurrency("THB");
    click("cmd_cur_new");
    for (const char* name : {"txt_cur_code", "txt_cur_name", "txt_cur_ex_rate", "cmd_cur_save"})
        EXPECT_TRUE(find<QWidget>(name)->isEnabled()) << "after NEW: " << name;
}

TEST_F(UnitCurrencyTest, TheStoreRefusesChangesToTheFixedCurrencies)
{
    workflow::MasterTableStore store(db(), config::currencyTable(), {pelmora::common::Role::fromStored("SSD"), 1});
    const MasterValues thb{
        {"code", "THB"}, {"name", "BAHT"}, {"ex_rate", 2.0}, {"country", "THAILAND"}, {"active", "A"}};
    // THB is refused as a whole, while USD may be saved with a new rate but not under another
    // code, hence the two different results.
    EXPECT_EQ(store.save(thb, 1).result, MasterSaveOutcome::Result::Reserved);
    const MasterValues renamedUsd{
        {"code", "USX"}, {"name", "US DOLLAR"}, {"ex_rate", 30.0}, {"country", "USA"}, {"active", "A"}};
    EXPECT_EQ(store.save(renamedUsd, 2).result, MasterSaveOutcome::Result::Refused);
    for (const qint64 id : {1, 2})
        EXPECT_EQ(store.remove(id), workflow::MasterDeleteOutcome::InUse) << id;
    // Compares just the start, because databases may print the decimals of the rate differently.
    // With the refused rate of 2 the text would begin with THB2.
    EXPECT_EQ(stored("SELECT code || ex_rate FROM currency WHERE id = 1").left(4), "THB1");
    EXPECT_EQ(stored("SELECT code FROM currency WHERE id = 2"), "USD");
}

TEST_F(UnitCurrencyTest, ExchangeRatesAreCheckedAsNumbersAndCutToTwoDecimals)
{
    struct Case {
        const char* rate;
        const char* message;
        // A 0 marks a rate that must be refused, with no row stored and the focus back in the rate
        // box.
        double stored;
    };
    // Eight digits before the point pass and nine do not. 1.239 becomes 1.23, where rounding would
    // give 1.24.
    const Case cases[] = {
        {"12345678", "Saved Completely     ", 12345678},
        {"123456789", "Exchange rate is out of range,Please enter exchage rate again", 0},
        {"1.239", "Saved Completely     ", 1.23},
        {"1..2", "Please enter exchange rate in number format", 0},
        {"", "Please enter exchange rate", 0},
    };
    open();
    for (const Case& c : cases) {
        // Removes the row of the case before, or the next save would be refused for its code
        // instead of being judged by its rate.
        db::execute(db(), "DELETE FROM currency WHERE code = 'JPY'");
        enterCurrency("jpy", "yen", c.rate);
        click("cmd_cur_save");
        EXPECT_EQ(prompter.lastText(), c.message) << c.rate;
        if (c.stored != 0) {
            EXPECT_EQ(stored("SELECT ex_rate FROM currency WHERE code = 'JPY'").toDouble(), c.stored) << c.rate;
            EXPECT_EQ(stored("SELECT name || country FROM currency WHERE code = 'JPY'"), "YENJAPAN")
                << "name and country in upper case";
        } else {
            EXPECT_EQ(focused(), box("txt_cur_ex_rate")) << c.rate;
            EXPECT_EQ(stored("SELECT count(*) FROM currency WHERE code = 'JPY'"), "0") << c.rate;
        }
    }
}

TEST_F(UnitCurrencyTest, ACurrencyThatACustomerUsesIsNotDeleted)
{
    const qint64 eur = db::insertReturningId(
        db(), "currency", {{"code", "EUR"}, {"name", "EURO"}, {"ex_rate", 38}, {"country", "EU"}, {"active", "A"}});
    // The customer is the one record that refers to EUR, so the refusal comes from that reference
    // and not from the rule on fixed currencies.
    insertCustomer("C1", "currency_id", eur);
    open();
    chooseCurrency("EUR");
    click("cmd_cur_delete");
    EXPECT_EQ(prompter.lastText(), "You can not delete this record");
    EXPECT_EQ(stored("SELECT count(*) FROM currency WHERE code = 'EUR'"), "1");
}

} // namespace pelmora::test
