/*
 * Enters, edits and deletes holidays, countries and cities on the configuration screen, comparing
 * the message shown with what the database and the lists hold afterwards. Tables of cases run
 * against one open screen, so a row saved by one case is still there for the next, and the order
 * of the cases matters. Checks run in a fixed order and the first that fails decides the message,
 * which is why a case leaves the fields checked earlier valid.
 */
#include "ConfigScreen.h"

namespace pelmora::test {

namespace {

// Inserts nothing up front. Tests count whole tables, so a seed row added here would break their
// totals.
class HolidayPlaceTest : public ConfigScreen {
protected:
    // Starts with the New button, so nothing from an earlier refused entry or a chosen row carries
    // over. The date is typed as eight digits, day first: "29022016" is listed as 29-02-2016.
    void enterHoliday(const QString& date, const QString& description)
    {
        click("cmd_holiday_new");
        type("msk_holiday_date", date);
        type("txt_holiday_desc", description);
    }
    qint64 country(const QString& code, const QString& name)
    {
        return db::insertReturningId(db(), "country", {{"code", code}, {"name", name}});
    }
    qint64 city(const QString& code, const QString& name, qint64 countryId)
    {
        return db::insertReturningId(db(), "city", {{"code", code}, {"name", name}, {"country_id", countryId}});
    }
};

} // namespace

TEST_F(HolidayPlaceTest, HolidayDatesAreCheckedOnTheCalendarAndHeldOnce)
{
    struct Case {
        const char* date;
        const char* description;
        const char* message;
    };
    // February 2015 has no day 31 and "1202" stops before the year, while 29 February 2016 exists
    // because 2016 is a leap year. The fourth case repeats the date that the third has just saved,
    // so the two can't change places. A description of blanks counts as missing.
    const Case cases[] = {
        {"31022015", "Leap", "Date is invalid format date "},  {"1202", "Half typed", "Date is invalid format date "},
        {"29022016", " Leap day ", "Saved Completely     "},   {"29022016", "Again", "Date already existed    "},
        {"01052016", "   ", "Please key holiday description"},
    };
    open();
    for (const Case& c : cases) {
        enterHoliday(c.date, c.description);
        click("cmd_holiday_save");
        EXPECT_EQ(prompter.lastText(), c.message) << c.date;
    }
    EXPECT_EQ(prompter.last().title, "Information") << "the description is asked for as information";
    // Blanks are ignored when deciding whether a description was given, but the stored text keeps
    // them.
    EXPECT_EQ(stored("SELECT holiday_desc FROM holiday"), " Leap day ") << "stored as typed";
    // Of the five attempts one wrote a row.
    EXPECT_EQ(stored("SELECT count(*) FROM holiday"), "1");
    EXPECT_EQ(listed("dgHoliday", 1), QStringList({"29-02-2016"}));
    EXPECT_EQ(listed("dgHoliday", 2), QStringList({"Monday"}));
}

TEST_F(HolidayPlaceTest, ALoadedHolidaySavesUnchangedAndDeletesWithoutLookingElsewhere)
{
    for (const QDate& day : {QDate(2026, 1, 1), QDate(2026, 4, 13)})
        db::insertReturningId(db(), "holiday",
                              {{"holiday", day},
                               {"holiday_desc", "Day"},
                               {"system_staff", 1},
                               {"system_date", QDateTime::currentDateTime()}});
    open();
    // Holidays are listed by date, so row 1 is 13 April and row 0 is 1 January.
    chooseRow("dgHoliday", 1);
    EXPECT_EQ(box("msk_holiday_date")->text(), "13-04-2026");
    // The date is already in the table, in the very row being edited. The duplicate check must
    // leave that row out or an unchanged record could never be saved.
    click("cmd_holiday_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    chooseRow("dgHoliday", 1);
    // This date belongs to the other holiday, so the same check has to refuse it.
    type("msk_holiday_date", "01012026");
    click("cmd_holiday_save");
    EXPECT_EQ(prompter.lastText(), "Date already existed    ");

    // Choosing the row again discards the refused date, and the delete then works on the April
    // holiday.
    chooseRow("dgHoliday", 1);
    click("cmd_holiday_del");
    // The question is the last message, so a completed delete adds no message of its own.
    EXPECT_EQ(prompter.lastText(), "Are you sure you want to delete ?    ");
    EXPECT_EQ(listed("dgHoliday", 1), QStringList({"01-01-2026"}));
    EXPECT_EQ(box("txt_holiday_desc")->text(), "");
    EXPECT_FALSE(button("cmd_holiday_del")->isEnabled());
}

TEST_F(HolidayPlaceTest, CountriesAndCitiesInUseAreNotDeleted)
{
    const qint64 th = country("TH", "Thailand");
    const qint64 jp = country("JP", "Japan");
    const qint64 sg = country("SG", "Singapore");
    city("BKK", "Bangkok", th);
    const qint64 tyo = city("TYO", "Tokyo", jp);
    // Sets up separate reasons for a refusal: Thailand has a city, Singapore has a customer but no
    // city, and Tokyo has a customer.
    insertCustomer("C1", "country_id", sg);
    insertCustomer("C2", "city_id", tyo);
    open();
    struct Case {
        const char* list;
        int row;
        const char* button;
    };
    // Countries by code: JP, SG, TH.
    for (const Case c : {Case{"dgcountry", 2, "cmd_con_delete"}, Case{"dgcountry", 1, "cmd_con_delete"}}) {
        // Emptied for each case so that the box count below covers this one delete.
        prompter.clear();
        chooseRow(c.list, c.row);
        click(c.button);
        EXPECT_EQ(prompter.lastText(), "You can not delete this record") << c.row;
        EXPECT_EQ(prompter.boxes().size(), 1) << "refused before the question";
    }
    chooseRow("dgcountry", 0); // JP lists Tokyo
    chooseRow("dgcity", 0);
    click("cmd_city_delete");
    EXPECT_EQ(prompter.lastText(), "You can not delete this record");
    // The two counts are joined as text, not added: "3" countries followed by "2" cities gives
    // "32".
    EXPECT_EQ(stored("SELECT count(*) FROM country") + stored("SELECT count(*) FROM city"), "32");
}

TEST_F(HolidayPlaceTest, CityChecksInOrderAndNamesUniqueOverAllCountries)
{
    const qint64 th = country("TH", "Thailand");
    country("JP", "Japan");
    city("BKK", "Bangkok", th);
    open("CS");
    struct Case {
        const char* code;
        const char* name;
        const char* country;
        const char* message;
    };
    // Each refused case passes the checks before the one it aims at, which pins their order: code,
    // name, country. "bkk" and "BANGKOK" clash with stored values despite the different case, and
    // Bangkok lies in Thailand while Japan is chosen, so names are unique across countries.
    const Case cases[] = {
        {"", "Osaka", "Japan", "Please enter code"},        {"bkk", "Osaka", "Japan", "Code already existed    "},
        {"OSA", "", "Japan", "Please enter name"},          {"OSA", "BANGKOK", "Japan", "Name already existed    "},
        {"OSA", "Osaka", "", "Please select country"},      {"OSA", "Osaka", "Nippon", "Invalid country     "},
        {"osa", "Osaka", "Japan", "Saved Completely     "},
    };
    for (const Case& c : cases) {
        click("cmd_city_new");
        type("txt_city_code", c.code);
        type("txt_city_name", c.name);
        // The combo accepts free text, so "Nippon" reaches the check although no country has that
        // name.
        combo("db_city_country")->setCurrentText(c.country);
        click("cmd_city_save");
        EXPECT_EQ(prompter.lastText(), c.message) << c.code << " " << c.name << " " << c.country;
    }
    // The join proves that the typed country name was stored as Japan's id, and the code in
    // capitals.
    EXPECT_EQ(
        stored(
            "SELECT ci.code || ' ' || co.code FROM city ci JOIN country co ON co.id = ci.country_id WHERE ci.name = 'Osaka'"),
        "OSA JP");
}

TEST_F(HolidayPlaceTest, ACountrySaveRefreshesTheCountriesACityMayChoose)
{
    open("CS");
    type("txt_con_code", "de");
    type("txt_con_name", "Germany");
    click("cmd_con_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    EXPECT_EQ(listed("dgcountry", 2), QStringList({"DE"}));
    // findText returns -1 when the text is absent, so any index from 0 up means the new country is
    // offered.
    EXPECT_GE(combo("db_city_country")->findText("Germany"), 0);
    // The refresh adds the choice without selecting it.
    EXPECT_EQ(combo("db_city_country")->currentText(), "");
}

} // namespace pelmora::test
