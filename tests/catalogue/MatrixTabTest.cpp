/*
 * Works the matrix tab through its widgets and compares both trees, the labels, the messages and
 * the database rows with fixed expectations. The fixture stores three items, a group of them and a
 * matrix holding one item through that group, then opens the screen on the tab. Nodes are ticked
 * by emitting the tree's click signal and moved between tv_item and tv_mtx with the add and remove
 * buttons. Trees are read back as lines of text, so order, nesting and ticks are checked together,
 * and the steps inside a test build on each other.
 */
#include "CatalogueRows.h"
#include "widgets/GroupCheckTree.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using namespace pelmora::catalogue;

namespace pelmora::test {

namespace {

class MatrixTabTest : public CatalogueRows {
protected:
    // The rows are stored before open(), because the first test reads the grid without having
    // searched. Lead is linked through matrix_item_group alone, so the matrix starts with Metals
    // holding one of its three members, and Zinc and Tin are left to be added.
    MatrixTabTest()
    {
        lead = savedItem(item("Lead", chemId));
        zinc = savedItem(item("Zinc", chemId));
        tin = savedItem(item("Tin", chemId));
        metals = savedGroup(group("Metals", {lead, zinc, tin}));
        rice = db::insertReturningId(db(), "matrix",
                                     {{"code", "RICE"},
                                      {"name", "Rice"},
                                      {"description", "Milled rice"},
                                      {"status", "A"},
                                      {"system_staff", 1},
                                      {"system_date", db().serverNow()}});
        db::insertReturningId(db(), "matrix_item_group",
                              {{"matrix_id", rice},
                               {"group_item_id", metals},
                               {"item_id", lead},
                               {"system_staff", 1},
                               {"system_date", db().serverNow()}});
        open();
        showTabOf("tv_mtx");
    }
    widgets::GroupCheckTree* tree(const QString& name) { return find<widgets::GroupCheckTree>(name); }
    // The tree as lines: "[x] text" for a ticked node, members indented.
    QStringList lines(const QString& name)
    {
        QStringList shown;
        widgets::GroupCheckTree* shownTree = tree(name);
        // Two levels are read: a root is a group or a single item, and its children are the
        // members of a group.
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
    // Emits itemClicked itself, so the tree's reaction runs without a mouse event. The text must
    // match exactly but may sit at any depth, and of several equal nodes the last is taken. A
    // failing ASSERT leaves this helper, not the test that called it.
    void clickNode(const QString& treeName, const QString& text)
    {
        const QList<QTreeWidgetItem*> found = tree(treeName)->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        emit tree(treeName)->itemClicked(found.last(), 0);
    }
    void loadRice()
    {
        click("cmd_mtx_search");
        chooseRow("dgmtx", 0);
    }

    qint64 lead = 0, zinc = 0, tin = 0, metals = 0, rice = 0;
};

} // namespace

TEST_F(MatrixTabTest, TheGridLoadsTheMatrixWithBothTrees)
{
    EXPECT_EQ(listed("dgmtx", 1), QStringList({"RICE"}));
    EXPECT_EQ(listed("dgmtx", 4), QStringList({"Active"}));
    EXPECT_EQ(find<QLabel>("lbl_tot_mtx")->text(), "Total : 0 Items ");
    EXPECT_FALSE(button("cmd_mtx_delete")->isEnabled());
    loadRice();
    EXPECT_EQ(combo("db_mtx_code")->currentText(), "RICE");
    EXPECT_EQ(box("txt_mtx_desc")->text(), "Milled rice");
    EXPECT_TRUE(button("cmd_mtx_delete")->isEnabled());
    EXPECT_EQ(lines("tv_mtx"), QStringList({"[ ] Metals LT-GRP0001", "  [ ] Lead CHEM01-0001"}));
    // The total counts the group's node as well as its members: Metals and Lead make 2.
    EXPECT_EQ(find<QLabel>("lbl_tot_mtx")->text(), "Total : 2 Items ");
    EXPECT_EQ(lines("tv_item"), QStringList({"[ ] Lead CHEM01-0001", "[ ] Tin CHEM01-0005", "[ ] Zinc CHEM01-0003"}))
        << "an item held only through a group is still offered";
    EXPECT_EQ(find<QLabel>("lbl_tot_item")->text(), "Total : 3 Items");
}

TEST_F(MatrixTabTest, TicksAndMovesFollowTheRulesOfGroupsAndMembers)
{
    loadRice();
    find<QRadioButton>("opt_group")->setChecked(true);
    click("cmd_mtx_isearch");
    EXPECT_EQ(lines("tv_item"),
              QStringList({"[ ] Metals LT-GRP0001", "  [ ] Tin CHEM01-0005", "  [ ] Zinc CHEM01-0003"}));

    clickNode("tv_item", "Zinc CHEM01-0003");
    EXPECT_EQ(lines("tv_item"),
              QStringList({"[x] Metals LT-GRP0001", "  [ ] Tin CHEM01-0005", "  [x] Zinc CHEM01-0003"}))
        << "a member ticks its group";
    // Unticking Zinc would leave Metals ticked without a ticked member, so the click is answered
    // with a warning and the tick stays.
    clickNode("tv_item", "Zinc CHEM01-0003");
    EXPECT_EQ(prompter.lastText(), " Please select  one less than item maintance  ");
    EXPECT_EQ(prompter.last().title, "Warning");
    EXPECT_EQ(lines("tv_item").at(2), "  [x] Zinc CHEM01-0003") << "the last ticked member stays";

    click("cmd_mtx_add");
    EXPECT_EQ(lines("tv_mtx"),
              QStringList({"[ ] Metals LT-GRP0001", "  [ ] Lead CHEM01-0001", "  [ ] Zinc CHEM01-0003"}))
        << "joins the group's node";
    EXPECT_EQ(lines("tv_item"), QStringList({"[ ] Metals LT-GRP0001", "  [ ] Tin CHEM01-0005"}))
        << "the group stays, unticked";
    EXPECT_EQ(find<QLabel>("lbl_tot_item")->text(), "Total : 2 Items");

    // Clicking the group ticks the member still under it, here Tin, so the next add moves it. The
    // matrix then shows Metals, Lead, Tin and Zinc, 4 nodes.
    clickNode("tv_item", "Metals LT-GRP0001");
    click("cmd_mtx_add");
    EXPECT_TRUE(lines("tv_item").isEmpty()) << "its last member moved: the group goes";
    EXPECT_EQ(find<QLabel>("lbl_tot_mtx")->text(), "Total : 4 Items");

    // Nothing is left to add, so this click shows what the button does besides moving nodes: it
    // clears Check All and the ticks that came with it.
    find<QCheckBox>("chk_all_mtx")->setChecked(true);
    click("cmd_mtx_add");
    EXPECT_FALSE(find<QCheckBox>("chk_all_mtx")->isChecked());
    EXPECT_EQ(lines("tv_mtx").filter("[x]").size(), 0) << "unticking Check All unticks the tree";

    // The first click ticks Metals with its three members, the second takes the tick off Lead,
    // which is allowed while Zinc and Tin keep theirs. The removal then takes those two.
    clickNode("tv_mtx", "Metals LT-GRP0001");
    clickNode("tv_mtx", "Lead CHEM01-0001");
    click("cmd_mtx_rmv");
    EXPECT_EQ(lines("tv_mtx"), QStringList({"[ ] Metals LT-GRP0001", "  [ ] Lead CHEM01-0001"}));
}

TEST_F(MatrixTabTest, SaveWritesTheMatrixTreeAndDeleteEmptiesTheMatrix)
{
    click("cmd_mtx_save");
    EXPECT_EQ(prompter.lastText(), "Invalid matrix     ");
    EXPECT_EQ(focused()->objectName(), "db_mtx_code");

    // Entering the code fills the boxes but leaves delete disabled, so the row has to be chosen in
    // the grid before the deletion further down.
    combo("db_mtx_code")->setCurrentText("RICE");
    EXPECT_EQ(box("txt_mtx_name")->text(), "Rice") << "a code of the list loads its matrix";
    EXPECT_FALSE(button("cmd_mtx_delete")->isEnabled());
    clickNode("tv_item", "Tin CHEM01-0005");
    click("cmd_mtx_add");
    click("cmd_mtx_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    // Tin was moved as a single item and Lead belongs to the group, so the save must put one row
    // in each table.
    EXPECT_EQ(count("SELECT count(*) FROM matrix_item_individual"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM matrix_item_group"), 1);

    loadRice();
    click("cmd_mtx_delete");
    EXPECT_EQ(prompter.lastText(), "Are you sure you want to delete ?    ");
    // Counts cannot be negative, so a sum of 0 means both tables are empty. The matrix row itself
    // stays.
    EXPECT_EQ(count("SELECT count(*) FROM matrix_item_individual") + count("SELECT count(*) FROM matrix_item_group"),
              0);
    EXPECT_EQ(rows("matrix", "id", rice), 1);
    EXPECT_EQ(combo("db_mtx_code")->currentText(), "");
    EXPECT_EQ(lines("tv_item").size(), 3) << "every item offered again";

    EXPECT_FALSE(button("cmd_mtx_delete")->isEnabled()) << "the tab was cleared";
}

} // namespace pelmora::test
