/*
 * Drives the configuration screen through its widgets and checks which lists are filled, which
 * buttons a role may press and what a tab click clears. Seed rows go into the database first; then
 * a test opens the screen, chooses rows, types or clicks, and reads back boxes, lists and the last
 * message. Rows are chosen by position, so the expectations depend on the sort order of the lists.
 * A test that needs further rows inserts them before it opens the screen.
 */
#include "ConfigScreen.h"

#include <QGroupBox>
#include <QPlainTextEdit>

namespace pelmora::test {

namespace {

// The SAVE and DELETE buttons that only "SSD" and "RC" use, and the country and city buttons.
const QStringList kRecordButtons = {"cmd_holiday_save", "cmd_holiday_del", "cmd_unit_save",
                                    "cmd_unit_delete",  "cmd_cur_save",    "cmd_cur_delete"};

class FrmConfigTest : public ConfigScreen {
protected:
    void SetUp() override
    {
        db::insertReturningId(db(), "unit", {{"code", "KG"}, {"name", "Kilogram"}});
        db::insertReturningId(db(), "holiday",
                              {{"holiday", QDate(2026, 1, 1)},
                               {"holiday_desc", "New Year"},
                               {"system_staff", 1},
                               {"system_date", QDateTime::currentDateTime()}});
        // The country goes in first because the city row refers to it by id.
        const qint64 th = db::insertReturningId(db(), "country", {{"code", "TH"}, {"name", "Thailand"}});
        db::insertReturningId(db(), "city", {{"code", "BKK"}, {"name", "Bangkok"}, {"country_id", th}});
        // The tests also find THB and USD in the list, which are not inserted here. EUR sorts
        // before both and is therefore row 0.
        db::insertReturningId(db(), "currency",
                              {{"code", "EUR"}, {"name", "EURO"}, {"ex_rate", 38}, {"country", "EU"}, {"active", "A"}});
    }

    // Chooses a row of every list that has one: a holiday, a unit, a currency other than the
    // fixed ones, a country and its city.
    void chooseRows()
    {
        chooseRow("dgHoliday", 0);
        // The unit list is empty after the load, so without this search there would be no row 0 to
        // choose.
        click("cmd_unit_search");
        chooseRow("dgunit", 0);
        chooseRow("dgcurrency", 0); // EUR, before THB and USD
        // Choosing the country fills the city list, so it has to come before the choice of a city.
        chooseRow("dgcountry", 0);
        chooseRow("dgcity", 0);
    }
};

} // namespace

TEST_F(FrmConfigTest, OpensOnTheCurrencyTabWithTheUnitAndCityListsEmpty)
{
    open();
    QStringList captions;
    for (int i = 0; i < tabs()->count(); ++i)
        captions << tabs()->tabText(i);
    // The captions are compared as stored, with their leading blanks. The double ampersand is Qt's
    // way of writing one literal ampersand in a caption.
    EXPECT_EQ(captions, QStringList({"  Customer", " Holiday", "  Currency", "  Unit", " Section && Staff",
                                     "Team  Assign", " Backup Section"}));
    // Indexes count from 0, so 2 is the third caption, the currency tab.
    EXPECT_EQ(tabs()->currentIndex(), 2);
    EXPECT_EQ(listed("dgHoliday", 3), QStringList({"New Year"}));
    EXPECT_EQ(listed("dgcurrency", 2), QStringList({"EUR", "THB", "USD"}));
    EXPECT_EQ(listed("dgcountry", 2), QStringList({"TH"}));
    EXPECT_EQ(listed("dgunit", 2), QStringList());
    EXPECT_EQ(listed("dgcity", 2), QStringList());
    EXPECT_EQ(combo("cbo_cur_active")->currentText(), "Active");
    EXPECT_TRUE(prompter.empty());
}

// Runs two stages for each role: just after the load, and once a row is chosen in every list.
// DELETE needs both the right and a chosen row, while SAVE of a record needs the right alone.
TEST_F(FrmConfigTest, RightsByRoleAfterTheLoadAndAfterARowChange)
{
    struct Case {
        const char* role;
        bool records; // SAVE and DELETE of holidays, units and currencies
        bool teams;   // the team tab
    };
    for (const Case c : {Case{"SSD", true, true}, Case{"RC", true, true}, Case{"LM", false, true},
                         Case{"SM", false, true}, Case{"CS", false, false}, Case{"XYZ", false, false}}) {
        // Opening again for each role gives a freshly loaded screen. With the previous role's rows
        // still chosen, the DELETE buttons would not start out disabled.
        open(c.role);
        EXPECT_EQ(tabs()->isTabVisible(5), c.teams) << c.role;
        // With the right, "cmd_unit_save" is expected enabled and "cmd_unit_delete" disabled.
        // Without it the condition is false for both.
        for (const QString& name : kRecordButtons)
            EXPECT_EQ(button(name)->isEnabled(), c.records && name.endsWith("save"))
                << c.role << " after the load: " << name.toStdString();
        EXPECT_TRUE(button("cmd_con_save")->isEnabled()) << c.role;
        EXPECT_TRUE(button("cmd_city_save")->isEnabled()) << c.role;
        EXPECT_FALSE(button("cmd_con_delete")->isEnabled()) << c.role;

        chooseRows();
        for (const QString& name : kRecordButtons)
            EXPECT_EQ(button(name)->isEnabled(), c.records) << c.role << " after a row change: " << name.toStdString();
        EXPECT_TRUE(button("cmd_con_save")->isEnabled()) << c.role;
        EXPECT_TRUE(button("cmd_city_save")->isEnabled()) << c.role;
        EXPECT_EQ(button("cmd_con_delete")->isEnabled(), c.records) << c.role;
        EXPECT_EQ(button("cmd_city_delete")->isEnabled(), c.records) << c.role;
        EXPECT_EQ(box("txt_unit_code")->text(), "KG") << "every role browses";
    }
}

TEST_F(FrmConfigTest, AClickOnAnyTabEmptiesEveryPanelTypedTextIncluded)
{
    open();
    chooseRow("dgcurrency", 0);
    // No unit or country row is chosen, so these two boxes hold nothing but typed text, next to
    // the currency loaded from a row.
    type("txt_unit_code", "G");
    type("txt_con_code", "JP");
    // Tab 1 is made current first, so the click that follows lands on a tab that is already shown,
    // for which QTabWidget emits no currentChanged.
    tabs()->setCurrentIndex(1);
    clickTab(1); // the tab already shown empties too
    EXPECT_EQ(box("txt_cur_code")->text(), "");
    EXPECT_EQ(box("txt_unit_code")->text(), "");
    EXPECT_EQ(box("txt_con_code")->text(), "");
    EXPECT_EQ(listed("dgcurrency", 2), QStringList({"EUR", "THB", "USD"})) << "the lists keep their rows";
    // The message proves that the screen has forgotten the EUR row and has not merely blanked its
    // boxes.
    click("cmd_cur_delete");
    EXPECT_EQ(prompter.lastText(), "Select record for delete ,Please") << "no row is edited any more";
}

TEST_F(FrmConfigTest, AChosenCountryListsItsCitiesAndIsProposedForTheNextCity)
{
    // JP sorts before the seeded TH, which makes Japan row 0 below.
    const qint64 jp = db::insertReturningId(db(), "country", {{"code", "JP"}, {"name", "Japan"}});
    db::insertReturningId(db(), "city", {{"code", "TYO"}, {"name", "Tokyo"}, {"country_id", jp}});
    open("CS");
    chooseRow("dgcountry", 0); // JP
    EXPECT_EQ(listed("dgcity", 3), QStringList({"Tokyo"}));
    EXPECT_EQ(combo("db_city_country")->currentText(), "Japan");
    // Typed in lower case and listed as OSA after the save, so the code is turned into capitals on
    // the way.
    type("txt_city_code", "osa");
    type("txt_city_name", "Osaka");
    click("cmd_city_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ") << "every role saves cities";
    // The list is in code order and holds the chosen country's cities; BKK of Thailand stays out.
    EXPECT_EQ(listed("dgcity", 2), QStringList({"OSA", "TYO"}));
    EXPECT_EQ(box("txt_city_code")->text(), "");
    EXPECT_EQ(combo("db_city_country")->currentText(), "Japan") << "the country stays for the next city";
}

} // namespace pelmora::test
