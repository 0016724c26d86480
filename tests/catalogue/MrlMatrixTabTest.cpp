/*
 * Operates the real controls of the matrix tab and reads back its lists, trees, message boxes and
 * database rows. The fixture stores two matrices before a test calls open(), which fills the
 * matrix list; choosing a row loads that matrix into the form and its members into tv_mtx. Ticked
 * nodes then move between tv_item, which offers items, and tv_mtx. The prompter records the
 * messages, so what earlier steps left there counts too.
 */
#include "MrlRows.h"
#include "widgets/GroupCheckTree.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>

namespace pelmora::test {

namespace {

class MrlMatrixTabTest : public MrlRows {
protected:
    // Zinc is left out of Rice, so the group Metals is partly held from the start. Fruit has no
    // members and the status "N", which the form shows as Inactive.
    MrlMatrixTabTest()
    {
        rice = addMatrix("Rice", 1, "A", "Y");
        addMember(rice, tin);
        addGroupMember(rice, metals, lead);
        fruit = addMatrix("Fruit", 2, "N");
    }
    widgets::GroupCheckTree* tree(const QString& name) { return find<widgets::GroupCheckTree>(name); }
    // The tree as lines: "[x] text" for a ticked node, members indented.
    QStringList lines(const QString& name)
    {
        QStringList shown;
        widgets::GroupCheckTree* shownTree = tree(name);
        for (int i = 0; i < shownTree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* root = shownTree->topLevelItem(i);
            shown << mark(root) + root->text(0);
            for (int j = 0; j < root->childCount(); ++j)
                shown << "  " + mark(root->child(j)) + root->child(j)->text(0);
        }
        return shown;
    }
    static QString mark(const QTreeWidgetItem* node)
    {
        return widgets::GroupCheckTree::isChecked(node) ? "[x] " : "[ ] ";
    }
    // Emits itemClicked directly, so no mouse event or visible node is needed. The same text may
    // occur alone and inside a group: a negative match takes the last hit, other values count from
    // 0. A failed assertion leaves this helper, but the calling test runs on.
    void clickNode(const QString& treeName, const QString& text, int match = -1)
    {
        const QList<QTreeWidgetItem*> found = tree(treeName)->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        emit tree(treeName)->itemClicked(match < 0 ? found.last() : found.at(match), 0);
    }
    QString label(const QString& name) { return find<QLabel>(name)->text(); }
    // Chooses the listed matrix of that name.
    void choose(const QString& name)
    {
        // Column 1 holds the name, and the first of equal names is taken. The matrix must be
        // listed at that moment; a search or save may have narrowed the list.
        const int row = listed("dgmtx", 1).indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        chooseRow("dgmtx", row);
    }

    qint64 rice = 0, fruit = 0;
};

} // namespace

TEST_F(MrlMatrixTabTest, TheFirstListShowsBothStatusesAndARowLoadsTheWholeMatrix)
{
    open();
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(listed("dgmtx", 1), QStringList({"Fruit", "Rice"}));
    EXPECT_EQ(listed("dgmtx", 6), QStringList({"USA", "THAILAND"})) << "the currency's country, not the stored copy";
    EXPECT_EQ(combo("cbo_mtx_status")->currentText(), "Active");
    EXPECT_FALSE(button("cmd_mtx_copy")->isEnabled());
    EXPECT_EQ(button("cmd_mtx_copy")->toolTip(), "Generate Sample Number");

    choose("Fruit");
    EXPECT_EQ(combo("cbo_mtx_status")->currentText(), "Inactive") << "the status is loaded with the row";
    EXPECT_EQ(combo("db_Country")->currentText(), "USA");
    choose("Rice");
    EXPECT_EQ(box("txt_mtx_id")->text(), QString::number(rice));
    EXPECT_EQ(box("txt_mtx_name")->text(), "Rice");
    EXPECT_EQ(find<QPlainTextEdit>("txt_mtx_desc")->toPlainText(), "Rice limits");
    EXPECT_EQ(combo("db_Country")->currentText(), "THAILAND");
    EXPECT_TRUE(find<QCheckBox>("chk_half_mrl")->isChecked());
    EXPECT_EQ(combo("cbo_mtx_status")->currentText(), "Active");
    EXPECT_TRUE(button("cmd_mtx_copy")->isEnabled());
    EXPECT_TRUE(button("cmd_mtx_delete")->isEnabled());
    // The total counts nodes: Tin, the Metals node and Lead give 3. Lead is still offered as a
    // single item because Rice holds it through Metals, while Tin, held on its own, is not.
    EXPECT_EQ(lines("tv_mtx"), QStringList({"[ ] Tin SN-01", "[ ] Metals GRP-01", "  [ ] Lead PB-01"}));
    EXPECT_EQ(label("lbl_tot_mtx"), "Total : 3 Items ");
    EXPECT_EQ(lines("tv_item"), QStringList({"[ ] Lead PB-01", "[ ] Zinc ZN-01"}));
    EXPECT_EQ(label("lbl_tot_item"), "Total : 2 Items");

    // The values loaded with Rice now serve as search criteria, so Fruit drops out. The search
    // also ends the choice of a row, which turns copying off.
    click("cmd_mtx_search");
    EXPECT_EQ(listed("dgmtx", 1), QStringList({"Rice"})) << "name, country and status";
    EXPECT_EQ(find<QPlainTextEdit>("txt_mtx_desc")->toPlainText(), "Rice limits") << "the description stays";
    EXPECT_FALSE(button("cmd_mtx_copy")->isEnabled());
}

TEST_F(MrlMatrixTabTest, OpeningWithoutMatricesWarnsOnce)
{
    db::execute(db(), "DELETE FROM matrix_mrl");
    open();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.lastText(), "Search not found         ");
}

TEST_F(MrlMatrixTabTest, TicksMovesAndSearchesOfTheTrees)
{
    open();
    choose("Rice");
    find<QRadioButton>("opt_group")->setChecked(true);
    click("cmd_mtx_isearch");
    EXPECT_EQ(lines("tv_item"), QStringList({"[ ] Metals GRP-01", "  [ ] Zinc ZN-01"}))
        << "a group already in the matrix offers the rest";

    click("cmd_mtx_add");
    EXPECT_EQ(lines("tv_mtx").size(), 3) << "nothing ticked moves nothing";

    clickNode("tv_item", "Zinc ZN-01");
    EXPECT_EQ(lines("tv_item"), QStringList({"[x] Metals GRP-01", "  [x] Zinc ZN-01"})) << "an item ticks its group";
    // A second click would untick the last ticked item. It is refused and the tick stays, as the
    // add below still moves Zinc.
    clickNode("tv_item", "Zinc ZN-01");
    EXPECT_EQ(prompter.last().text, " Please select one less than item maintance  ");
    EXPECT_EQ(prompter.last().title, "Warning");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Information);
    click("cmd_mtx_add");
    EXPECT_EQ(lines("tv_mtx"),
              QStringList({"[ ] Tin SN-01", "[ ] Metals GRP-01", "  [ ] Lead PB-01", "  [ ] Zinc ZN-01"}))
        << "joins the group's node already in the matrix";
    EXPECT_TRUE(lines("tv_item").isEmpty());

    clickNode("tv_mtx", "Lead PB-01");
    clickNode("tv_mtx", "Lead PB-01");
    EXPECT_EQ(prompter.last().text, " Please select  one less than item maintance  ");
    // With Zinc ticked as well, the next click may untick Lead. Zinc alone then moves back under a
    // Metals node of tv_item, while Metals and Lead stay in the matrix.
    clickNode("tv_mtx", "Zinc ZN-01");
    clickNode("tv_mtx", "Lead PB-01");
    click("cmd_mtx_rmv");
    EXPECT_EQ(lines("tv_mtx"), QStringList({"[ ] Tin SN-01", "[ ] Metals GRP-01", "  [ ] Lead PB-01"}))
        << "part of a group moves";
    EXPECT_EQ(lines("tv_item"), QStringList({"[ ] Metals GRP-01", "  [ ] Zinc ZN-01"}));
    EXPECT_EQ(label("lbl_tot_mtx"), "Total : 3 Items");

    // The code is matched against the method's code, so "PES0_" finds PES01. A name without a
    // wildcard must match in full: "Lead" is found, "Le" is not. The group options leave out Lead,
    // which the matrix already has in Metals, whereas opt_detail still offers it as a single item.
    // An empty result also calls for the not-found message.
    const struct {
        const char* option;
        const char* code;
        const char* name;
        QStringList found;
    } searches[] = {
        {"opt_detail", "", "Lead", {"[ ] Lead PB-01"}},
        {"opt_detail", "", "Le", {}},
        {"opt_detail", "PES0_", "Z%", {"[ ] Zinc ZN-01"}},
        {"opt_group", "", "Metals", {"[ ] Metals GRP-01", "  [ ] Zinc ZN-01"}},
        {"opt_gr_item", "", "Lead", {}},
        {"opt_gr_item", "", "Zinc", {"[ ] Metals GRP-01", "  [ ] Zinc ZN-01"}},
    };
    for (const auto& s : searches) {
        find<QRadioButton>(s.option)->setChecked(true);
        box("txt_search_code")->setText(s.code);
        box("txt_search_name")->setText(s.name);
        prompter.clear();
        click("cmd_mtx_isearch");
        EXPECT_EQ(lines("tv_item"), s.found) << s.option << " " << s.name;
        EXPECT_EQ(prompter.lastText(), s.found.isEmpty() ? "Search not found         " : "")
            << s.option << " " << s.name;
    }
}

// The checks run in the order name, country, then both together. The pair ignores case: "rice" in
// THAILAND clashes with the stored Rice, while "rice" in USA is saved.
TEST_F(MrlMatrixTabTest, SaveRefusesInTheScreensOrderAndKeepsTheNewId)
{
    open();
    click("cmd_mtx_save");
    EXPECT_EQ(prompter.lastText(), "Please enter name");
    EXPECT_EQ(focused()->objectName(), "txt_mtx_name");
    type("txt_mtx_name", "rice");
    click("cmd_mtx_save");
    EXPECT_EQ(prompter.lastText(), "Please enter country");
    combo("db_Country")->setEditText("THAILAND");
    click("cmd_mtx_save");
    EXPECT_EQ(prompter.lastText(), "Name and Country already existed    ");
    EXPECT_EQ(focused()->objectName(), "txt_mtx_name");

    combo("db_Country")->setEditText("USA");
    click("cmd_mtx_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    const qint64 saved = box("txt_mtx_id")->text().toLongLong();
    EXPECT_EQ(text("SELECT name || '|' || country || '|' || status FROM matrix_mrl WHERE id = :id", saved),
              "rice|USA|A");
    EXPECT_EQ(listed("dgmtx", 1), QStringList({"rice"}));
    // The id box still holds the new id. Two fixture rows plus "rice" make 3, so this click
    // inserted nothing.
    click("cmd_mtx_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ") << "a second SAVE updates the same matrix";
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl"), 3);
}

TEST_F(MrlMatrixTabTest, CopyAndDeleteOfTheChosenMatrix)
{
    open();
    EXPECT_FALSE(button("cmd_mtx_delete")->isEnabled());
    choose("Rice");
    click("cmd_mtx_copy");
    EXPECT_EQ(prompter.last().title, "Copy Result");
    EXPECT_EQ(prompter.lastText(), "Copy successful                ");
    // The form now carries the copy's id and an empty name, but the row is stored under a
    // temporary name: id 12 would give "TMP12-Rice".
    const qint64 copy = box("txt_mtx_id")->text().toLongLong();
    EXPECT_NE(copy, rice);
    EXPECT_TRUE(box("txt_mtx_name")->text().isEmpty());
    EXPECT_EQ(listed("dgmtx", 1), QStringList({"Fruit", "Rice"})) << "the list is not reloaded";
    EXPECT_EQ(text("SELECT name FROM matrix_mrl WHERE id = :id", copy), QStringLiteral("TMP%1-Rice").arg(copy));

    db::execute(db(), "DELETE FROM matrix_mrl WHERE id = :id", {{":id", copy}});
    click("cmd_mtx_copy");
    EXPECT_EQ(prompter.lastText(), "Please select matrix             ") << "a matrix deleted meanwhile";

    choose("Fruit");
    // The queued No answers the first delete, so Rice and Fruit both remain. The second click has
    // no queued answer and the deletion goes through.
    prompter.answerNext({widgets::MessageAnswer::No});
    click("cmd_mtx_delete");
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl"), 2);
    click("cmd_mtx_delete");
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl WHERE name = 'Fruit'"), 0);
    EXPECT_TRUE(box("txt_mtx_id")->text().isEmpty());
    EXPECT_TRUE(lines("tv_mtx").isEmpty());
    EXPECT_EQ(label("lbl_tot_mtx"), "Total : 0 Items ");
}

// Rice is chosen for each role because copying is off without a chosen matrix, which would hide
// the effect of the role itself.
TEST_F(MrlMatrixTabTest, OnlySsdAndRcMaySaveCopyAndDelete)
{
    for (const char* role : {"SSD", "RC", "LM", "XYZ"}) {
        open(role);
        choose("Rice");
        const bool allowed = QString(role) == "SSD" || QString(role) == "RC";
        for (const char* name : {"cmd_mtx_save", "cmd_mtx_copy", "cmd_mtx_delete"})
            EXPECT_EQ(button(name)->isEnabled(), allowed) << role << " " << name;
    }
}

} // namespace pelmora::test
