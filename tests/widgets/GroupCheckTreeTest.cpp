#include "widgets/GroupCheckTree.h"
#include "support/RecordingPrompter.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace pelmora::widgets;
using pelmora::test::RecordingPrompter;

namespace {

class GroupCheckTreeTest : public ::testing::Test {
protected:
    GroupCheckTreeTest()
    {
        tree.setRefusal({"Warning", " Please select  one less than item maintance  ", MessageKind::Information});
        metals = tree.addGroup("G1 > Metals", 10, "Metals");
        lead = tree.addMember(metals, "I1 > Lead", 1, "Lead");
        zinc = tree.addMember(metals, "I2 > Zinc", 2, "Zinc");
        empty = tree.addGroup("G2 > Empty", 20, "Empty");
        tree.expandAll();
    }

    QString marks() const
    {
        QString text;
        for (QTreeWidgetItem* node : {metals, lead, zinc, empty})
            text += GroupCheckTree::isChecked(node) ? 'x' : '.';
        return text;
    }

    void click(QTreeWidgetItem* node)
    {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
    }

    RecordingPrompter prompter;
    GroupCheckTree tree;
    QTreeWidgetItem* metals;
    QTreeWidgetItem* lead;
    QTreeWidgetItem* zinc;
    QTreeWidgetItem* empty;
};

TEST_F(GroupCheckTreeTest, TickRulesOfGroupsAndMembers)
{
    // Clicks in turn, with the marks of Metals, Lead, Zinc and Empty after each.
    const std::pair<QTreeWidgetItem*, const char*> steps[] = {
        {lead, "xx.."},                   // a member checks its group
        {zinc, "xxx."},   {lead, "x.x."}, // another member stays checked
        {zinc, "x.x."},                   // the last checked member is refused
        {metals, "...."},                 // the group clears all
        {metals, "xxx."},                 // and checks all
        {empty, "xxxx"},                  // a group without members changes alone
    };
    for (const auto& [node, after] : steps) {
        tree.toggle(node);
        EXPECT_EQ(marks(), after) << node->text(0).toStdString();
    }
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Warning");
    EXPECT_EQ(prompter.last().text, " Please select  one less than item maintance  ");
    EXPECT_EQ(prompter.last().kind, MessageKind::Information);
}

TEST_F(GroupCheckTreeTest, ClicksSpaceAndWhatIsChecked)
{
    tree.resize(300, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    click(zinc);
    tree.setCurrentItem(empty);
    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_EQ(marks(), "x.xx");
    EXPECT_EQ(zinc->toolTip(0), "I2 > Zinc");

    const QList<GroupCheckTree::CheckedGroup> checked{{{10, "Metals"}, {{2, "Zinc"}}}, {{20, "Empty"}, {}}};
    EXPECT_EQ(tree.checkedGroups(), checked);
    tree.clearChecks();
    EXPECT_EQ(marks(), "....");
    EXPECT_TRUE(tree.checkedGroups().isEmpty());
}

} // namespace

TEST(GroupCheckTreeThreeLevelsTest, CategoriesGroupsAndMembersKeepTheRulesOnEveryLevel)
{
    RecordingPrompter prompter;
    GroupCheckTree tree;
    tree.setRefusal({"Warning", " leaf ", MessageKind::Information});
    tree.setInnerRefusal({"Warning", " inner ", MessageKind::Information});
    QTreeWidgetItem* category = tree.addGroup("Metals", 1, "Metals");
    QTreeWidgetItem* group = tree.addMember(category, "G1 > Heavy metals", 10, "Heavy metals");
    QTreeWidgetItem* lead = tree.addMember(group, "I1 > Lead", 100, "Lead");
    QTreeWidgetItem* zinc = tree.addMember(group, "I2 > Zinc", 101, "Zinc");
    QTreeWidgetItem* alone = tree.addMember(category, "G2 > Screen", 11, "Screen"); // listed without members
    const auto marks = [&] {
        QString text;
        for (QTreeWidgetItem* node : {category, group, lead, zinc, alone})
            text += GroupCheckTree::isChecked(node) ? 'x' : '.';
        return text;
    };
    // Clicks in turn, with the marks of the category, group, Lead, Zinc and Screen after each, and
    // the refusal shown (if any).
    const std::tuple<QTreeWidgetItem*, const char*, const char*> steps[] = {
        {lead, "xxx..", ""},         // a member checks its group and category
        {lead, "xxx..", " leaf "},   // the last checked member of its group is refused
        {group, "xxx..", " inner "}, // the last checked group of its category is refused
        {alone, "xxx.x", ""},        // a group without members checks like a member
        {group, "x...x", ""},        // with another group checked, a group clears with its members
        {group, "xxxxx", ""},        // and checks with them
        {category, ".....", ""},     // the category clears everything below it
        {category, "xxxxx", ""},
    };
    for (const auto& [node, after, refusal] : steps) {
        prompter.clear();
        tree.toggle(node);
        EXPECT_EQ(marks(), after) << node->text(0).toStdString();
        EXPECT_EQ(prompter.lastText(), QString::fromLatin1(refusal)) << node->text(0).toStdString();
    }
}
