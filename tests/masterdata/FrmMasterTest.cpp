/*
 * Checks the master data form as a whole: its tabs and first state, which roles may write, the
 * question on closing, and its entry in the window registry. SetUp fills the tables but leaves
 * opening to the tests, because they need different roles or open the form more than once. One
 * list of button names and one helper that loads a row on each tab let the role test cover all six
 * tabs alike.
 */
#include "SampleScreen.h"

#include "masterdata/ui/RegisterWindows.h"
#include "shell/WindowRegistrar.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace pelmora::test {

namespace {

// The SAVE and DELETE buttons of the six tabs.
const QStringList kWriteButtons = {"cmd_sam_save",  "cmd_sam_delete",  "cmd_com_save", "cmd_com_delete",
                                   "cmd_con_save",  "cmd_con_delete",  "cmd_ins_save", "cmd_ins_delete",
                                   "cmd_sdms_save", "cmd_sdms_delete", "cmd_mtx_save", "cmd_mtx_delete"};

class FrmMasterTest : public SampleScreen {
protected:
    void SetUp() override
    {
        db::insertReturningId(db(), "container", {{"code", "PB"}, {"container_type", "Plastic bag"}});
        db::insertReturningId(db(), "instrument", {{"code", "GCMS"}, {"name", "Gas chromatograph"}, {"staff_id", 1}});
        db::insertReturningId(db(), "sample",
                              {{"code", "RIC"}, {"name", "Milled rice"}, {"active", "A"}, {"commodity_id", ricId}});
        db::insertReturningId(db(), "sdms_type", {{"type", "NM"}, {"sub_type_code", "RAW"}, {"status", "A"}});
        db::insertReturningId(db(), "matrix",
                              {{"code", "CER"},
                               {"name", "Cereals"},
                               {"status", "A"},
                               {"system_staff", 1},
                               {"system_date", QDateTime::currentDateTime()}});
    }

    // Lists every table and chooses its first row that is no placeholder.
    void chooseFirstRows()
    {
        // A search must come before the choice of a row, since the grids start empty and some load
        // a row only after a search. Row 1 is used where a placeholder sorts first, as N/A does
        // before PB; row 0 is used where the grid lists none.
        for (const char* search : {"cmd_sam_search", "cmd_com_search", "cmd_con_search", "cmd_ins_search",
                                   "cmd_sdms_search", "cmd_mtx_search"})
            click(search);
        chooseRow("dgsample", 0);
        chooseRow("dgcommodity", 1);
        chooseRow("dgcontainer", 1);
        chooseRow("dginstrument", 0);
        chooseRow("dgSDMS", 1);
        chooseRow("dgmtx", 0);
    }
};

} // namespace

TEST_F(FrmMasterTest, OpensWithItsSixTabsInOrderAndEveryListQuiet)
{
    open();
    auto* tabs = find<QTabWidget>("SSTab2");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions,
              QStringList({" Sample", " Commodity Code", " Container", " Instrument", "SDMS Types", "  Matrix"}));
    QStringList frames;
    // Takes the first group box found on each page, so the frame checked here must stay ahead of
    // any other on its tab.
    for (int i = 0; i < tabs->count(); ++i)
        frames << tabs->widget(i)->findChild<QGroupBox*>()->title();
    EXPECT_EQ(frames, QStringList({"Sample Information", "Commodity Information", "Container Information", "Instrument",
                                   "SDMS Types", "Matrix Information"}));

    EXPECT_EQ(combo("cbo_sam_active")->currentText(), "Active");
    // Entry 0 is blank, which lets the box stand for no commodity, and entry 2 is the one the base
    // fixture inserted. Its item data carries the database id.
    EXPECT_EQ(QStringList({combo("db_sam_commodity")->itemText(0), combo("db_sam_commodity")->itemText(2)}),
              QStringList({"", "RIC Rice"}));
    EXPECT_EQ(combo("db_sam_commodity")->itemData(2).toLongLong(), ricId);
    for (const char* list : {"dgsample", "dgcontainer", "dginstrument"})
        EXPECT_EQ(find<QTableView>(list)->model()->rowCount(), 0) << list;
    EXPECT_EQ(find<QLabel>("lbl_sam_count")->text(), "");
    EXPECT_TRUE(find<QWidget>("Command2")->isEnabled());
    EXPECT_TRUE(prompter.empty());
}

TEST_F(FrmMasterTest, OnlySsdAndRcKeepSaveAndDeleteAfterTheLoadAndAfterARowChange)
{
    struct Case {
        const char* role;
        bool writes;
    };
    // The lower-case rc is refused the rights that RC has, so the comparison of roles heeds the
    // case.
    for (const Case c :
         {Case{"SSD", true}, Case{"RC", true}, Case{"rc", false}, Case{"Chm", false}, Case{"XYZ", false}}) {
        open(c.role);
        // With a writing role only the SAVE buttons are live after the load; DELETE has to wait
        // for a loaded row. The other roles have neither.
        for (const QString& name : kWriteButtons)
            EXPECT_EQ(button(name)->isEnabled(), c.writes && name.endsWith("save"))
                << c.role << " after the load: " << name.toStdString();
        // Loading a row enables DELETE for the writing roles and must not enable anything for the
        // rest.
        chooseFirstRows();
        for (const QString& name : kWriteButtons)
            EXPECT_EQ(button(name)->isEnabled(), c.writes) << c.role << " after a row change: " << name.toStdString();
        EXPECT_EQ(box("txt_sam_code")->text(), "RIC") << "every role browses";
    }
}

TEST_F(FrmMasterTest, ClosingWithTypedWorkThatIsNotSavedAsksFirst)
{
    open();
    // NEW fills the instrument date with today, and that must not count as typed work.
    click("cmd_ins_new");
    EXPECT_TRUE(form->close()) << "nothing typed: closes without a question";
    EXPECT_TRUE(prompter.empty());

    open();
    click("cmd_con_search");
    chooseRow("dgcontainer", 1);
    type("txt_con_type", "Paper bag");
    // The answer is queued before close() because the question is asked inside that call; No keeps
    // the form open for the next steps.
    prompter.answerNext({widgets::MessageAnswer::No});
    EXPECT_FALSE(form->close());
    EXPECT_EQ(prompter.last().title, "Confirm");
    EXPECT_EQ(prompter.lastText(), "Discard the changes that are not saved?");

    // Changes the same boxes again, but a search follows, which turns their content into criteria
    // and no longer unsaved work.
    type("txt_con_code", "P%");
    click("cmd_con_search");
    // Drops the earlier messages so that the check below sees only what close() itself asks.
    prompter.clear();
    EXPECT_TRUE(form->close()) << "criteria searched by are no unsaved work";
    EXPECT_TRUE(prompter.empty());
}

TEST_F(FrmMasterTest, TheProgramOpensTheScreenByItsFormName)
{
    // A registry of its own is filled by registerWindows, so the test does not depend on what the
    // program has registered elsewhere.
    shell::WindowRegistrar registrar;
    masterdata::ui::registerWindows(registrar);
    const shell::WindowRegistrar::Registration* registration = registrar.find("frmMaster");
    ASSERT_NE(registration, nullptr);
    EXPECT_TRUE(registration->factory);
    EXPECT_EQ(registration->definition.caption, "SAMPLE");
    EXPECT_TRUE(registration->definition.managed);
}

} // namespace pelmora::test
