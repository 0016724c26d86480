/*
 * Drives the container and instrument tabs of the master data form through their boxes, buttons
 * and grids, then checks the stored rows, the lists, the last message and the focus. The fixture
 * fills both tables before it opens the form, and the tests reach widgets by object name through
 * small helpers. Grid rows are addressed by position, so the expected lists depend on the seeded
 * codes and on their sorted order. An N/A row appears among the containers without being inserted
 * here, so whole-list comparisons must count it in.
 */
#include "SampleScreen.h"

#include "common/DateTexts.h"
#include "db/Query.h"
#include "reporting/ui/frmReportViewer.h"
#include "support/ViewerWatch.h"
#include "support/WorkflowJobs.h"

#include <QLabel>

namespace pelmora::test {

namespace {

class ContainerInstrumentTabTest : public SampleScreen {
protected:
    void SetUp() override
    {
        // Four codes share the prefix A so that a search for A% yields several rows, while PB
        // stays outside that filter.
        for (const char* code : {"A1", "A2", "A3", "A4", "PB"})
            db::insertReturningId(db(), "container",
                                  {{"code", code}, {"container_type", QStringLiteral("Type ") + code}});
        // The staff_id matters for more than the saver column: the N/A instrument turns up in the
        // grid only once a test gives it one too.
        gcmsId = db::insertReturningId(db(), "instrument",
                                       {{"code", "GCMS"},
                                        {"name", "Gas chromatograph"},
                                        {"entry_date", QDate(2019, 3, 1)},
                                        {"life_time", 10},
                                        {"staff_id", 1}});
        open();
    }

    void searchContainers(const QString& code)
    {
        // NEW comes first so that the code typed next is the only criterion, whatever row was
        // loaded before.
        click("cmd_con_new");
        type("txt_con_code", code);
        click("cmd_con_search");
    }
    // The date is passed as bare digits, day first, because the mask supplies the dashes: 15072020
    // shows as 15-07-2020.
    void enterInstrument(const QString& code, const QString& name, const QString& date, const QString& lifeTime)
    {
        type("txt_ins_code", code);
        type("txt_ins_name", name);
        type("msk_ins_date", date);
        type("txt_ins_time", lifeTime);
    }
    QStringList containers() { return listed("dgcontainer", 0); }

    qint64 gcmsId = 0;
};

} // namespace

// Each case deletes one row and checks which row the tab loads next, with the boxes, the DELETE
// button and the focus following it.
TEST_F(ContainerInstrumentTabTest, AfterADeleteTheListMovesToTheDeletedRowsPlace)
{
    struct Case {
        const char* name;
        const char* search;
        int row;            // the row chosen and deleted
        QStringList left;   // the list afterwards
        const char* loaded; // the row loaded into the boxes ("": boxes emptied)
    };
    // Rows count from 0. Deleting row 3 (A4) leaves three rows, so the choice falls back to row 2,
    // A3; deleting row 1 (A2) lets A3 slide into row 1. When the filter A1 has lost its only
    // match, the whole table is listed and nothing is loaded.
    const Case cases[] = {
        {"last of several: the row before it", "A%", 3, {"A1", "A2", "A3"}, "A3"},
        {"in the middle: the row that took its place", "A%", 1, {"A1", "A3", "A4"}, "A3"},
        {"first: the new first row", "A%", 0, {"A2", "A3", "A4"}, "A2"},
        {"only row of a filtered list: emptied, every row listed", "A1", 0, {"A2", "A3", "A4", "N/A", "PB"}, ""},
    };
    for (const Case& c : cases) {
        // The four rows are rebuilt for each case, since the case before removed one of them. N/A
        // and PB do not match the pattern and stay.
        db::execute(db(), "DELETE FROM container WHERE code LIKE 'A%'");
        for (const char* code : {"A1", "A2", "A3", "A4"})
            db::insertReturningId(db(), "container",
                                  {{"code", code}, {"container_type", QStringLiteral("Type ") + code}});
        searchContainers(c.search);
        chooseRow("dgcontainer", c.row);
        click("cmd_con_delete");
        // The delete goes through without a queued answer, so the last text is still the question.
        // Its trailing blanks are part of the comparison.
        EXPECT_EQ(prompter.lastText(), "Are you sure you want to delete ?    ") << c.name;
        EXPECT_EQ(containers(), c.left) << c.name;
        EXPECT_EQ(box("txt_con_code")->text(), c.loaded) << c.name;
        // DELETE stays usable exactly as long as a row is loaded.
        EXPECT_EQ(button("cmd_con_delete")->isEnabled(), !QString(c.loaded).isEmpty()) << c.name;
        if (!QString(c.loaded).isEmpty()) {
            EXPECT_EQ(focused(), button("cmd_con_delete")) << c.name;
        }
    }
}

TEST_F(ContainerInstrumentTabTest, AContainerCodeIsStoredTrimmedInUpperCaseAndDeletedWithoutALookElsewhere)
{
    type("txt_con_code", " ab-1 ");
    type("txt_con_type", "Jar with a lid");
    click("cmd_con_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    // Matching AB-1 exactly proves both the trimming and the upper case. The test on remarks also
    // rules out NULL, which never equals an empty string.
    EXPECT_EQ(count("SELECT count(*) FROM container WHERE code = 'AB-1' AND remarks = ''"), 1);
    EXPECT_EQ(containers(), QStringList({"A1", "A2", "A3", "A4", "AB-1", "N/A", "PB"})) << "every save lists every row";

    // The lower-case pb collides with PB because the codes are compared after the change to upper
    // case.
    type("txt_con_code", "pb");
    type("txt_con_type", "Other");
    click("cmd_con_save");
    EXPECT_EQ(prompter.lastText(), "Code already existed    ");
    // PB2 is a free code, so the save gets past the code check and stops at the type, which
    // clashes with Type A1 although the case differs.
    type("txt_con_code", "PB2");
    type("txt_con_type", "type A1");
    click("cmd_con_save");
    EXPECT_EQ(prompter.lastText(), "Container type already existed    ");
}

TEST_F(ContainerInstrumentTabTest, ThePlaceholderRowsAreListedButNeverSavedOrDeleted)
{
    searchContainers("N/A");
    chooseRow("dgcontainer", 0);
    EXPECT_FALSE(button("cmd_con_save")->isEnabled());
    EXPECT_FALSE(button("cmd_con_delete")->isEnabled());
    click("cmd_con_new");
    EXPECT_FALSE(button("cmd_con_save")->isEnabled()) << "NEW leaves SAVE as it was";

    // Without a staff member the placeholder stays out of the instrument grid; with one it sorts
    // after GCMS and becomes row 1.
    db::execute(db(), "UPDATE instrument SET staff_id = 1 WHERE code = 'N/A'");
    click("cmd_ins_search");
    EXPECT_EQ(listed("dginstrument", 0), QStringList({"GCMS", "N/A"}));
    chooseRow("dginstrument", 1);
    EXPECT_FALSE(button("cmd_ins_save")->isEnabled());
    EXPECT_FALSE(button("cmd_ins_delete")->isEnabled());
}

TEST_F(ContainerInstrumentTabTest, AnInstrumentIsSavedWithItsDateNumberAndSaverAndListedWithThem)
{
    click("cmd_ins_new");
    EXPECT_EQ(box("msk_ins_date")->displayText(), common::ScreenDate(db().serverNow().date())) << "NEW shows today";
    enterInstrument("lcms", "Liquid chromatograph", "15072020", "7.5");
    click("cmd_ins_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    db::Query stored(db(), "SELECT entry_date, life_time, staff_id FROM instrument WHERE code = 'LCMS'");
    ASSERT_TRUE(stored.exec().next());
    EXPECT_EQ(stored.date(0), QDate(2020, 7, 15));
    EXPECT_DOUBLE_EQ(stored.real(1), 7.5);
    EXPECT_EQ(stored.int64(2), 1);
    EXPECT_EQ(listed("dginstrument", 0), QStringList({"GCMS", "LCMS"}));
    // The grid shows dates day first with dashes, and life times without padding zeros: 10 and
    // 7.5.
    EXPECT_EQ(listed("dginstrument", 2), QStringList({"01-03-2019", "15-07-2020"}));
    EXPECT_EQ(listed("dginstrument", 3), QStringList({"10", "7.5"}));
    EXPECT_EQ(find<QLabel>("lbl_ins_count")->text(), " Total : 2");

    // No date: the mask left untouched stores NULL and shows the mask again.
    enterInstrument("OVEN", "Drying oven", "", "");
    box("msk_ins_date")->clear();
    click("cmd_ins_save");
    EXPECT_EQ(count("SELECT count(*) FROM instrument WHERE code = 'OVEN' AND entry_date IS NULL AND life_time IS NULL"),
              1);
    // A save refreshes this grid but does not make its rows load; that takes a search. The sample
    // and matrix tabs differ here, as a save is enough for them.
    chooseRow("dginstrument", 2);
    EXPECT_EQ(box("txt_ins_code")->text(), "") << "rows fill nothing until a search";
    click("cmd_ins_new");
    // NEW puts today's date in the box, where it would count as a criterion. Clearing it lets the
    // search find the instruments of any date, with OVEN third.
    box("msk_ins_date")->clear();
    click("cmd_ins_search");
    chooseRow("dginstrument", 2);
    EXPECT_EQ(box("txt_ins_code")->text(), "OVEN");
    EXPECT_EQ(box("msk_ins_date")->displayText(), "__-__-____");

    // A search right after NEW finds the instruments entered today only.
    click("cmd_ins_new");
    // The date box holds today, while the stored dates are 2019, 2020 and NULL, so no row matches.
    click("cmd_ins_search");
    EXPECT_EQ(prompter.lastText(), "Search not found         ");
}

TEST_F(ContainerInstrumentTabTest, DatesAndNumbersThatDoNotReadAreRefusedWithWhatWasTyped)
{
    click("cmd_ins_save");
    EXPECT_EQ(prompter.lastText(), "Please enter code");
    type("txt_ins_code", "NEW");
    type("txt_ins_name", "New instrument");
    click("cmd_ins_save");
    // The message starts with the box's text, which is still empty here; once the box has been
    // entered, the mask characters would show up in it.
    EXPECT_EQ(prompter.lastText(), " is invalid format date ") << "a date box never entered";

    struct Case {
        const char* date;
        const char* lifeTime;
        const char* message;
        const char* focus;
    };
    // 31 February fits the mask but is no date, and three digits leave it half filled as
    // 12-0_-____. The number cases use a good date because the date is checked first: no digits,
    // nine digits and three decimals are each refused.
    const Case cases[] = {
        {"31022015", "", "31-02-2015 is invalid format date ", "msk_ins_date"},
        {"120", "", "12-0_-____ is invalid format date ", "msk_ins_date"},
        {"01032019", "abc", "abc is invalid format number ", "txt_ins_time"},
        {"01032019", "123456789", "123456789 is invalid format number ", "txt_ins_time"},
        {"01032019", "1.234", "1.234 is invalid format number ", "txt_ins_time"},
    };
    for (const Case& c : cases) {
        enterInstrument("NEW", "New instrument", c.date, c.lifeTime);
        click("cmd_ins_save");
        EXPECT_EQ(prompter.lastText(), c.message) << c.message;
        EXPECT_EQ(focused(), box(c.focus)) << c.message;
    }
    EXPECT_EQ(count("SELECT count(*) FROM instrument WHERE code = 'NEW'"), 0);
}

TEST_F(ContainerInstrumentTabTest, AnInstrumentNamedByATypeALineOrAMethodIsKept)
{
    struct Case {
        const char* name;
        const char* sql;
    };
    // The job line supplies the sample_regis_group row that the third case points at the
    // instrument.
    WorkflowJobs jobs(db());
    jobs.addItemLine(jobs.addJob("57-00001"), "57-00001", "SE");
    const Case cases[] = {
        {"a method", "UPDATE method SET instrument_id = :id"},
        {"a sample type", "UPDATE sample SET instrument_id = :id WHERE code = 'N/A'"},
        {"a job line", "UPDATE sample_regis_group SET instrument_id = :id"},
    };
    click("cmd_ins_search");
    chooseRow("dginstrument", 0);
    for (const Case& c : cases) {
        // All three references are cleared before one is set, so each refusal can only come from
        // the table under test.
        db::execute(db(), "UPDATE method SET instrument_id = NULL");
        db::execute(db(), "UPDATE sample SET instrument_id = NULL");
        db::execute(db(), "UPDATE sample_regis_group SET instrument_id = NULL");
        db::execute(db(), c.sql, {{":id", gcmsId}});
        click("cmd_ins_delete");
        EXPECT_EQ(prompter.lastText(), "You can not delete this record") << c.name;
    }
    EXPECT_EQ(count("SELECT count(*) FROM instrument WHERE code = 'GCMS'"), 1);

    // Lifts the reference left by the last case, after which the same loaded row can be deleted.
    db::execute(db(), "UPDATE sample_regis_group SET instrument_id = NULL");
    click("cmd_ins_delete");
    EXPECT_EQ(count("SELECT count(*) FROM instrument WHERE code = 'GCMS'"), 0);
    EXPECT_EQ(box("txt_ins_code")->text(), "") << "the only row: emptied";
}

TEST_F(ContainerInstrumentTabTest, TheListingsShowEveryRowWhateverTheBoxesHold)
{
    struct Case {
        const char* report;
        const char* criterion;
        QStringList lines;
    };
    // The ADMINISTRATOR column comes from staff 1 on the seeded row. The N/A instrument is printed
    // although it has no staff member, unlike in the grid.
    const Case cases[] = {
        {"Command3", "txt_con_code", {"A1 | Type A1", "N/A | N/A", "PB | Type PB"}},
        {"Command4", "txt_ins_code", {"GCMS | Gas chromatograph | 01-03-2019 | 10 | ADMINISTRATOR", "N/A | N/A"}},
    };
    for (const Case& c : cases) {
        // XYZ matches no code, so a listing that heeded the box would come out without the
        // expected lines.
        type(c.criterion, "XYZ");
        click(c.report);
        reporting::ui::frmReportViewer* viewer = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<reporting::ui::frmReportViewer*>(window))
                viewer = candidate;
        }
        ASSERT_NE(viewer, nullptr) << prompter.lastText().toStdString();
        pelmora::test::WaitUntilWhole(*viewer);
        const QStringList lines = viewer->report().text().split('\n');
        // The viewer is destroyed before the next case, whose scan of the top-level windows could
        // otherwise pick up this one.
        delete viewer;
        for (const QString& line : c.lines)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " in " << lines.join('\n').toStdString();
    }
}

TEST_F(ContainerInstrumentTabTest, EnterMovesThroughTheInstrumentBoxesToSave)
{
    type("txt_ins_name", "Oven");
    QTest::keyClick(box("txt_ins_name"), Qt::Key_Return);
    EXPECT_EQ(focused(), find<QWidget>("txt_ins_spec"));
    // Tab, not Return, is used to leave txt_ins_spec; the boxes after it move on with Return.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), box("msk_ins_date"));
    EXPECT_EQ(box("msk_ins_date")->displayText(), "__-__-____") << "entered: masked";
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), box("txt_ins_time"));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), button("cmd_ins_save"));
}

} // namespace pelmora::test
