/*
 * Tests the assignment of a section manager as backup for another section, through the widgets of
 * the configuration window. The fixture stores two sections and one manager; each test then opens
 * the window, works its boxes and buttons, and checks the message shown, the stored rows or the
 * lists. An assignment is withdrawn by marking its row, which therefore stays in the table.
 */
#include "ConfigScreen.h"

namespace pelmora::test {

namespace {

class BackupSectionTest : public ConfigScreen {
protected:
    // These rows are stored before a test calls open(), so the window finds them when it fills its
    // lists. The manager belongs to the chemistry section, which makes "Chem Lab" the section he
    // must be refused, and he is inactive on purpose of the first test.
    void SetUp() override
    {
        chemistry = db::insertReturningId(db(), "section", {{"code", "CHM"}, {"name", "Chem Lab"}});
        micro = db::insertReturningId(db(), "section", {{"code", "MIC"}, {"name", "Micro Lab"}});
        manager = db::insertReturningId(db(), "staff",
                                        {{"code", "SAM"},
                                         {"name", "Sam Manager"},
                                         {"section_id", chemistry},
                                         {"active", "N"},
                                         {"group_staff", "SM"}});
    }
    // Names that are on no list reach the window only if the boxes are editable; on a fixed list
    // setCurrentText() would leave the selection as it was.
    void assign(const QString& manager, const QString& section)
    {
        combo("db_bk_sm")->setCurrentText(manager);
        combo("db_bk_section")->setCurrentText(section);
        click("cmd_bk_save");
    }
    qint64 chemistry = 0;
    qint64 micro = 0;
    qint64 manager = 0;
};

} // namespace

TEST_F(BackupSectionTest, SaveRefusesUnknownNamesTheOwnSectionAndAPairAssignedAlready)
{
    struct Case {
        const char* manager;
        const char* section;
        const char* message;
    };
    // The order matters, since the cases share one database: the fifth stores the pair that the
    // sixth is refused for. Trailing blanks belong to the messages and are compared too.
    const Case cases[] = {
        {"Nobody", "Micro Lab", "Invalid section manager     "},
        {"", "Micro Lab", "Invalid section manager     "},
        {"Sam Manager", "Nowhere", "Invalid section     "},
        {"Sam Manager", "Chem Lab", "Can not assign to own section "},
        {"Sam Manager", "Micro Lab", "Saved Completely     "},
        {"Sam Manager", "Micro Lab", "Section manager already assigned to this section "},
    };
    open();
    EXPECT_GE(combo("db_bk_sm")->findText("Sam Manager"), 0) << "an inactive manager is offered";
    for (const Case& c : cases) {
        click("cmd_bk_new");
        assign(c.manager, c.section);
        EXPECT_EQ(prompter.lastText(), c.message) << c.manager << " / " << c.section;
    }
    // Of the six attempts only the accepted one left a row.
    EXPECT_EQ(stored("SELECT count(*) FROM backup_section"), "1");
}

TEST_F(BackupSectionTest, DeleteWithdrawsAndThePairCanBeAssignedAgain)
{
    open();
    assign("Sam Manager", "Micro Lab");
    chooseRow("dg_BK_Section", 0);
    click("cmd_bk_del");
    // The row keeps the id of the staff member who withdrew it, here 1.
    EXPECT_EQ(stored("SELECT active || '|' || delete_staff FROM backup_section"), "N|1");
    EXPECT_EQ(stored("SELECT count(*) FROM backup_section WHERE delete_date IS NOT NULL"), "1");
    EXPECT_TRUE(listed("dg_BK_Section", 0).isEmpty()) << "a withdrawn assignment is not listed";

    assign("Sam Manager", "Micro Lab");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    // The check for an existing pair passes over withdrawn rows, so a second row is inserted
    // beside the old one and only the new one is active.
    EXPECT_EQ(stored("SELECT count(*) FROM backup_section"), "2");
    EXPECT_EQ(stored("SELECT count(*) FROM backup_section WHERE active = 'Y'"), "1");
}

TEST_F(BackupSectionTest, TheListsFollowTheSectionsAsTheySaveThem)
{
    open();
    showTabOf("txt_sec_code");
    type("txt_sec_code", "FOO");
    type("txt_sec_name", "Food Lab");
    click("cmd_sec_save");
    // Stops here if the section was not saved, as the check of the list would then mislead.
    ASSERT_EQ(prompter.lastText(), "Saved Completely     ");
    EXPECT_GE(combo("db_bk_section")->findText("Food Lab"), 0) << "a section saved meanwhile is offered";
}

} // namespace pelmora::test
