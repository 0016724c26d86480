/*
 * Checks how teams of a leader and methods are put together, saved, deleted and reported, mostly
 * through the form and in one test through TeamStore itself. A method belongs to a section through
 * the analyst of an item that uses it, and the section filter of the offered methods rests on that
 * link. Tests move entries from LstMethod1, the methods on offer, to LstMethod2, the team's
 * methods, save, and compare the lists, the counters and the tables. Teams written directly by
 * addTeam are added before the form opens, so that its first load sees them.
 */
#include "ConfigScreen.h"

#include "config/TeamStore.h"
#include "config/ui/MethodList.h"
#include "db/DbError.h"
#include "support/StaffFixtures.h"

#include <QCheckBox>
#include <QLabel>

namespace pelmora::test {

namespace {

// Two sections with their team leaders and analysts; methods M1 and M2 used by chemistry items, M3
// by a microbiology item, M4 an inactive method still used, M5 used by no item.
class TeamTabTest : public ConfigScreen {
protected:
    void SetUp() override
    {
        tina = addStaff(db(), StaffRow::make("TL1", "Tina Lead", [](StaffRow& r) { r.role = "TL"; }));
        tom = addStaff(db(), StaffRow::make("TL2", "Tom Lead", [](StaffRow& r) { r.role = "TL"; }));
        const qint64 chemist = addStaff(db(), StaffRow::make("CHM1", "Chem One", [](StaffRow& r) { r.role = "Chm"; }));
        const qint64 micro = db::insertReturningId(db(), "section", {{"code", "MIC"}, {"name", "Microbiology"}});
        mia = addStaff(db(), StaffRow::make("TLM", "Mia Lead", [](StaffRow& r) { r.role = "TL"; }));
        const qint64 microbiologist =
            addStaff(db(), StaffRow::make("MIC1", "Micro One", [](StaffRow& r) { r.role = "Chm"; }));
        // Moves Mia and her analyst out of the section the staff rows are created in, which the
        // tests address as "Chemistry". Tina, Tom and the chemist stay there.
        db::execute(db(), "UPDATE staff SET section_id = :s WHERE id IN (:a, :b)",
                    {{":s", micro}, {":a", mia}, {":b", microbiologist}});
        m1 = addMethod("M1", "GC residues", "A", chemist);
        m2 = addMethod("M2", "LC residues", "A", chemist);
        m3 = addMethod("M3", "Plate count", "A", microbiologist);
        // The item of M4 is active though the method is not, so M4 is offered at the load and
        // drops out once a section is chosen.
        addMethod("M4", "Old method", "N", chemist);
        // Without an item M5 has no analyst and no section, and no list is expected to offer it.
        db::insertReturningId(db(), "method", {{"code", "M5"}, {"name", "Unused"}, {"active", "A"}});
    }

    // Adds a method together with one item that uses it, coded after it: M1 gets M1-I. The analyst
    // given here decides the section the method is listed under.
    qint64 addMethod(const QString& code, const QString& name, const QString& active, qint64 analyst)
    {
        const qint64 id = db::insertReturningId(db(), "method", {{"code", code}, {"name", name}, {"active", active}});
        db::insertReturningId(db(), "item_maintance",
                              {{"code", code + "-I"},
                               {"name", name},
                               {"method_id", id},
                               {"staff_id", analyst},
                               {"item_type_id", 1},
                               {"active", "A"},
                               {"system_staff", 1},
                               {"system_date", QDateTime::currentDateTime()}});
        return id;
    }
    // Writes a team past the store and its checks. The caller must therefore not give a leader a
    // second team or a method to two teams, which the store would refuse.
    qint64 addTeam(qint64 leader, const QList<qint64>& methods, const QString& sdms = QStringLiteral("Y"))
    {
        const QDateTime now = QDateTime::currentDateTime();
        const qint64 team = db::insertReturningId(db(), "team_leader",
                                                  {{"leader_id", leader},
                                                   {"sdms", sdms},
                                                   {"system_staff", 1},
                                                   {"system_date", now},
                                                   {"update_staff", 1},
                                                   {"update_date", now}});
        // The leader is written in the team row and again in each method row, and the two must
        // agree.
        for (qint64 method : methods)
            db::insertReturningId(db(), "team_method",
                                  {{"team_id", team},
                                   {"team_leader_id", leader},
                                   {"method_id", method},
                                   {"system_staff", 1},
                                   {"system_date", now}});
        return team;
    }
    void openTeams(const QString& role = QStringLiteral("RC"))
    {
        open(role);
        // The tabs belong to the form, so the form must be open before one is chosen by its
        // position.
        tabs()->setCurrentIndex(5);
    }
    config::ui::MethodList* methodList(const char* name) { return find<config::ui::MethodList>(name); }
    QStringList texts(const char* list)
    {
        // Keeps the order of the list, so the tests check the sorting along with the content.
        QStringList all;
        for (const config::TeamMethod& method : methodList(list)->methods())
            all << method.text;
        return all;
    }
    void tick(const char* list, const QString& text)
    {
        const auto found = methodList(list)->findItems(text, Qt::MatchExactly);
        // A fatal check leaves only this helper; the calling test goes on with nothing ticked. The
        // text must be the whole entry, code and name, and occur once.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        found.first()->setCheckState(Qt::Checked);
    }
    void chooseSection(const QString& section)
    {
        // Enters the text as a user would: the focus goes in, the text is typed, and the move to
        // the leader box ends the edit, which is when the tab can react to the section.
        combo("db_team_section")->setFocus();
        combo("db_team_section")->setEditText(section);
        combo("db_team_leader")->setFocus();
    }
    QStringList teamMethods(qint64 leader)
    {
        // Goes by the team's own leader and not by the leader copied into team_method. The order
        // by code keeps the comparison independent of the order of saving.
        db::Query q(
            db(),
            "SELECT m.code FROM team_method tm JOIN team_leader t ON t.id = tm.team_id JOIN method m ON m.id = tm.method_id"
            " WHERE t.leader_id = :leader ORDER BY m.code");
        q.bind(":leader", leader).exec();
        QStringList codes;
        while (q.next())
            codes << q.text(0);
        return codes;
    }

    qint64 tina = 0, tom = 0, mia = 0;
    qint64 m1 = 0, m2 = 0, m3 = 0;
};

} // namespace

TEST_F(TeamTabTest, ATeamIsSavedWithItsMethodsAndTheListsFollowTheSection)
{
    addTeam(mia, {m3});
    openTeams();
    // M3 is absent because Mia's team has it: a method in a team is not on offer for another.
    EXPECT_EQ(texts("LstMethod1"), QStringList({"M1 GC residues", "M2 LC residues", "M4 Old method"}))
        << "at the load every section";
    // The two labels differ in their text: the first ends in a blank, the second does not.
    EXPECT_EQ(find<QLabel>("lbl_method1")->text(), "Total : 3 Methods ");
    EXPECT_EQ(find<QLabel>("lbl_method2")->text(), "Total : 0 Methods");
    EXPECT_EQ(listed("dgTeam", 1), QStringList({"Mia Lead"}));

    chooseSection("Chemistry");
    EXPECT_EQ(texts("LstMethod1"), QStringList({"M1 GC residues", "M2 LC residues"}))
        << "active methods of the section";
    QStringList leaders;
    for (int i = 0; i < combo("db_team_leader")->count(); ++i)
        leaders << combo("db_team_leader")->itemText(i);
    // The first entry is empty, so that no leader need be chosen. Mia is missing because she
    // belongs to Microbiology.
    EXPECT_EQ(leaders, QStringList({"", "Tina Lead", "Tom Lead"}));

    combo("db_team_leader")->setCurrentText("Tina Lead");
    click("cmd_team_save");
    EXPECT_EQ(prompter.lastText(), " Please select method ");
    EXPECT_EQ(prompter.last().title, "Warning ");

    tick("LstMethod1", "M2 LC residues");
    click("cmd_team_add");
    EXPECT_EQ(texts("LstMethod2"), QStringList({"M2 LC residues"}));
    // One of the two chemistry methods has moved over, so both counters stand at one.
    EXPECT_EQ(find<QLabel>("lbl_method1")->text(), "Total : 1 Methods ");
    EXPECT_EQ(find<QLabel>("lbl_method2")->text(), "Total : 1 Methods");
    find<QCheckBox>("chk_TL_Req")->setChecked(false);
    click("cmd_team_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    EXPECT_EQ(teamMethods(tina), QStringList({"M2"}));
    EXPECT_EQ(stored("SELECT sdms FROM team_leader WHERE leader_id = " + QString::number(tina)), "N");
    EXPECT_EQ(combo("db_team_leader")->currentText(), "Tina Lead") << "the boxes keep the saved team";

    // A second SAVE updates the same team.
    tick("LstMethod1", "M1 GC residues");
    click("cmd_team_add");
    click("cmd_team_save");
    EXPECT_EQ(teamMethods(tina), QStringList({"M1", "M2"}));
    // Mia's team and Tina's: a second save that inserted instead of updating would make three.
    EXPECT_EQ(stored("SELECT count(*) FROM team_leader"), "2");

    // "<<" takes a saved method out of both lists until the team is saved.
    tick("LstMethod2", "M1 GC residues");
    click("cmd_team_rmv");
    EXPECT_EQ(texts("LstMethod2"), QStringList({"M2 LC residues"}));
    // M1 has left the list, but its team_method row is still there, so it is not on offer yet.
    EXPECT_EQ(texts("LstMethod1"), QStringList());
    click("cmd_team_save");
    // After the save M1 belongs to no team, and the search offers it again.
    click("cmd_team_MetSearch");
    EXPECT_EQ(texts("LstMethod1"), QStringList({"M1 GC residues"}));
}

TEST_F(TeamTabTest, ChecksRefuseAnUnknownSectionOrLeaderAndATeamIsLoadedByItsLeader)
{
    const qint64 team = addTeam(tom, {m1}, "N");
    openTeams();
    // Only the start of a section's name, which the save does not accept in place of the whole.
    chooseSection("Chem");
    click("cmd_team_save");
    EXPECT_EQ(prompter.lastText(), "Invalid section     ");
    chooseSection("Chemistry");
    combo("db_team_leader")->setEditText("Nobody");
    click("cmd_team_save");
    EXPECT_EQ(prompter.lastText(), "Invalid team leader     ");

    // Choosing a leader who has a team loads that team: its methods, its flag and the name of the
    // one who last saved it, here staff 1 as written by addTeam.
    combo("db_team_leader")->setCurrentText("Tom Lead");
    EXPECT_EQ(texts("LstMethod2"), QStringList({"M1 GC residues"}));
    EXPECT_FALSE(find<QCheckBox>("chk_TL_Req")->isChecked());
    EXPECT_EQ(find<QLabel>("lbl_tl_lastsave")->text(), stored("SELECT name FROM staff WHERE id = 1"));
    EXPECT_TRUE(button("cmd_team_delete")->isEnabled());
    click("cmd_team_delete");
    // The question is the last box shown, so a delete that goes through adds no message of its
    // own.
    EXPECT_EQ(prompter.last().title, "Confirm Delete");
    EXPECT_EQ(stored("SELECT count(*) FROM team_method WHERE team_id = " + QString::number(team)), "0");
    EXPECT_EQ(stored("SELECT count(*) FROM team_leader"), "0");
    EXPECT_FALSE(button("cmd_team_delete")->isEnabled());
}

TEST_F(TeamTabTest, DeleteFollowsTheRoleAndASectionManagerKeepsToTheOwnSection)
{
    addTeam(tina, {m1});
    addTeam(mia, {m3});
    const qint64 manager = addStaff(db(), StaffRow::make("SM1", "Sam Manager", [](StaffRow& r) { r.role = "SM"; }));
    // For each role, whether DELETE is enabled after a team is chosen from the grid and after it
    // is loaded through the leader box. The grid enables it for the four roles, the leader box
    // only for RC and SSD.
    struct Case {
        const char* role;
        bool afterRow;
        bool afterLeader;
    };
    for (const Case c :
         {Case{"LM", true, false}, Case{"SM", true, false}, Case{"RC", true, true}, Case{"SSD", true, true}}) {
        // The section manager needs a staff row of their own, because their section is taken from
        // it; the other roles run as staff 1.
        state.CurrentStaffId = QString(c.role) == "SM" ? manager : 1;
        openTeams(c.role);
        click("cmd_team_search");
        chooseRow("dgTeam", 0);
        EXPECT_TRUE(button("cmd_team_delete")->isEnabled()) << c.role << " after a row";
        // Which team comes first depends on the role and the sorting, so the expected method is
        // derived from the leader in the row.
        EXPECT_EQ(
            texts("LstMethod2"),
            QStringList({QString(listed("dgTeam", 1).value(0)) == "Tina Lead" ? "M1 GC residues" : "M3 Plate count"}));
        // Empties the tab first, so that the state of the button comes from the leader box and not
        // from the row chosen before.
        click("cmd_team_new");
        combo("db_team_leader")->setCurrentText("Tina Lead");
        EXPECT_EQ(button("cmd_team_delete")->isEnabled(), c.afterLeader) << c.role << " after a leader";
        if (QString(c.role) == "SM") {
            EXPECT_FALSE(combo("db_team_section")->isEnabled());
            EXPECT_EQ(combo("db_team_section")->currentText(), "Chemistry");
            EXPECT_EQ(listed("dgTeam", 1), QStringList({"Tina Lead"})) << "only the own section's teams";
        }
    }
}

TEST_F(TeamTabTest, AMethodJoinsOneTeamOnlyAndAFailedSaveLeavesTheTeamAsItWas)
{
    // Two users' stores, the second saving after the first.
    config::TeamStore first(db(), {pelmora::common::Role::fromStored("RC"), 1});
    config::TeamStore second(db(), {pelmora::common::Role::fromStored("SSD"), 2});
    // Without an id the save makes a new team; with the id it returned, the later saves change
    // that same team.
    const config::TeamSaveOutcome saved = first.save({std::nullopt, tina, true, {{m1, "M1 GC residues"}}});
    ASSERT_EQ(saved.result, config::TeamSaveOutcome::Result::Saved);
    const config::TeamSaveOutcome refused =
        second.save({std::nullopt, tom, true, {{m2, "M2 LC residues"}, {m1, "M1 GC residues"}}});
    // One taken method refuses the whole save, and the answer carries its text. M2 is not kept for
    // Tom either, since the save below can still give it to Tina.
    EXPECT_EQ(refused.result, config::TeamSaveOutcome::Result::MethodTaken);
    EXPECT_EQ(refused.taken, "M1 GC residues");
    // M2 is free at this point, so the refusal is due to Tina, who already leads a team.
    EXPECT_EQ(second.save({std::nullopt, tina, true, {{m2, "M2"}}}).result,
              config::TeamSaveOutcome::Result::LeaderTaken);

    // A method renamed meanwhile stays in the team: the lists carry ids.
    db::execute(db(), "UPDATE method SET name = 'GC-MS residues' WHERE id = :m", {{":m", m1}});
    EXPECT_EQ(first.save({saved.id, tina, true, {{m1, "M1 GC residues"}, {m2, "M2 LC residues"}}}).result,
              config::TeamSaveOutcome::Result::Saved);

    // A failure after the old methods were deleted undoes the whole save.
    if (db().dialect().isPostgres()) {
        // PostgreSQL needs a function for the trigger to call. Its body is itself a quoted string,
        // so the quotes inside are doubled.
        db::execute(db(), "CREATE OR REPLACE FUNCTION refuse_insert() RETURNS trigger LANGUAGE plpgsql"
                          " AS 'BEGIN RAISE EXCEPTION ''insert refused''; END'");
        db::execute(
            db(),
            "CREATE TRIGGER refuse_team_method BEFORE INSERT ON team_method FOR EACH ROW EXECUTE FUNCTION refuse_insert()");
    } else {
        // SQLite raises the error in the trigger's own body. As on PostgreSQL, the trigger acts on
        // inserts only, so the deletes of the save still go through before it fails.
        db::execute(
            db(),
            "CREATE TRIGGER refuse_team_method BEFORE INSERT ON team_method BEGIN SELECT RAISE(ABORT, 'insert refused'); END");
    }
    EXPECT_THROW(first.save({saved.id, tina, false, {{m3, "M3 Plate count"}}}), db::DbError);
    db::Query kept(db(), "SELECT count(*) FROM team_method WHERE team_id = :team");
    // M1 and M2 are back and the flag is still Y. Without the rollback the count would be 0 and
    // the flag N.
    EXPECT_EQ(kept.bind(":team", saved.id).scalar()->toInt(), 2);
    db::Query flag(db(), "SELECT sdms FROM team_leader WHERE id = :team");
    EXPECT_EQ(flag.bind(":team", saved.id).scalar()->toString(), "Y");
}

TEST_F(TeamTabTest, TheCurrentEntryIsDraggedOnlyOntoTheOtherList)
{
    openTeams();
    config::ui::MethodList* offered = methodList("LstMethod1");
    config::ui::MethodList* team = methodList("LstMethod2");
    EXPECT_FALSE(team->takeDropFrom(offered)) << "no current entry";
    // Row 1 is the second entry, M2. A drop takes the current entry; no tick is needed.
    offered->setCurrentRow(1);
    EXPECT_FALSE(offered->takeDropFrom(offered)) << "onto the list it came from";
    EXPECT_FALSE(team->takeDropFrom(form.get())) << "from anything else";
    EXPECT_TRUE(team->takeDropFrom(offered));
    EXPECT_EQ(texts("LstMethod2"), QStringList({"M2 LC residues"}));
    EXPECT_EQ(find<QLabel>("lbl_method2")->text(), "Total : 1 Methods");
    // No team exists here, so M1 to M4 were on offer, and one of the four has moved.
    EXPECT_EQ(find<QLabel>("lbl_method1")->text(), "Total : 3 Methods ");
}

TEST_F(TeamTabTest, TheReportListsTheTeamsOfTheDocumentFlagShownAndNamesItsConditions)
{
    // Tom's team fails the flag and Mia's the section, so each condition of the report has a team
    // that it alone leaves out.
    addTeam(tina, {m1}, "N");
    addTeam(tom, {m2}, "Y");
    addTeam(mia, {m3}, "N");
    openTeams();
    find<QCheckBox>("chk_TL_Req")->setChecked(false);
    // The pattern is typed without leaving the box. A report takes it as a filter, while a save
    // wants the exact name of a section.
    combo("db_team_section")->setEditText("Chem%");
    click("cmd_team_rep");
    const QString text = reportShown();
    EXPECT_TRUE(text.contains("Section : Chem%; Require Document : No")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tina Lead")) << text.toStdString();
    EXPECT_FALSE(text.contains("Tom Lead")) << text.toStdString();
    EXPECT_FALSE(text.contains("Mia Lead")) << text.toStdString();
}

} // namespace pelmora::test
