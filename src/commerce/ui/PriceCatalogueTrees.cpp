/*
 * Builds the two catalogue trees and the search frame beneath them, and turns the check marks into
 * the ids the caller needs. Categories come from PriceCatalogue, either whole through fillAll or
 * narrowed by a search, and fill replaces a tree's nodes with them. The tab shown decides which
 * search options are open, and the chosen option decides both the query and the tree that is
 * refilled. ticked() reads the nodes as they stand, so a refill drops the earlier marks of that
 * tree.
 */
#include "commerce/ui/PriceCatalogueTrees.h"

#include "widgets/BusyCursor.h"
#include "widgets/GroupCheckTree.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelmora::commerce::ui {

using widgets::named;

namespace {

// These indexes follow the order of the addTab calls in the constructor and must change with it.
constexpr int kGroupingTab = 0;
constexpr int kItemsTab = 1;

QWidget* treePage(QWidget* parent, widgets::GroupCheckTree* tree)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* legend = new QLabel(QStringLiteral("Code > Name > Description > Method > Price"), page);
    legend->setStyleSheet(QStringLiteral("color: blue;"));
    layout->addWidget(legend);
    layout->addWidget(tree, 1);
    return page;
}

widgets::MessageBoxRequest refusal(const QString& text)
{
    return {QStringLiteral("Warning"), text, widgets::MessageKind::Information};
}

} // namespace

PriceCatalogueTrees::PriceCatalogueTrees(PriceCatalogue& catalogue, QWidget* parent)
    : QWidget(parent), m_catalogue(catalogue)
{
    TreeView1 = named(new widgets::GroupCheckTree(this), "TreeView1");
    TreeView1->setRefusal(refusal(QStringLiteral(" Please select at least one item ")));
    TreeView1->setInnerRefusal(refusal(QStringLiteral(" Please select at least one item  ")));
    TreeView2 = named(new widgets::GroupCheckTree(this), "TreeView2");
    TreeView2->setRefusal(refusal(QStringLiteral(" Please select at least one item ")));
    SSTab2 = named(new QTabWidget(this), "SSTab2");
    SSTab2->addTab(treePage(SSTab2, TreeView1), QStringLiteral("Grouping"));
    SSTab2->addTab(treePage(SSTab2, TreeView2), QStringLiteral("Analysis Items "));

    auto* search = new QGroupBox(this);
    Option2 = named(new QRadioButton(QStringLiteral("Item"), search), "Option2");
    Option1 = named(new QRadioButton(QStringLiteral("Group"), search), "Option1");
    Option3 = named(new QRadioButton(QStringLiteral("Item In Group"), search), "Option3");
    txt_item_code = named(new QLineEdit(search), "txt_item_code");
    txt_item_name = named(new QLineEdit(search), "txt_item_name");
    cmd_item_search = named(new QPushButton(QStringLiteral("Search"), search), "cmd_item_search");
    cmd_item_clear = named(new QPushButton(QStringLiteral("Clear"), search), "cmd_item_clear");
    auto* grid = new QGridLayout(search);
    grid->addWidget(Option2, 0, 0);
    grid->addWidget(Option1, 0, 1);
    grid->addWidget(Option3, 0, 2);
    // The boxes and buttons on one row, so that the tree above keeps the height.
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Code"), search));
    boxes->addWidget(txt_item_code, 2);
    boxes->addWidget(new QLabel(QStringLiteral("Name"), search));
    boxes->addWidget(txt_item_name, 3);
    boxes->addWidget(cmd_item_search);
    boxes->addWidget(cmd_item_clear);
    grid->addLayout(boxes, 1, 0, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SSTab2, 1);
    layout->addWidget(search);

    // The options are set for the item search before the tab signal is connected. The first page
    // added is the current one, so the Grouping tab is in front until fillAll switches to the
    // items.
    Option2->setChecked(true);
    Option1->setEnabled(false);
    Option3->setEnabled(false);
    connect(SSTab2, &QTabWidget::currentChanged, this, &PriceCatalogueTrees::SSTab2_Click);
    connect(cmd_item_search, &QPushButton::clicked, this, &PriceCatalogueTrees::cmd_item_search_Click);
    connect(cmd_item_clear, &QPushButton::clicked, this, &PriceCatalogueTrees::cmd_item_clear_Click);
}

void PriceCatalogueTrees::fillAll()
{
    fill(TreeView1, m_catalogue.groupTree(GroupTreeMode::Group));
    fill(TreeView2, m_catalogue.itemTree());
    // Coming from the Grouping tab, this fires currentChanged and so SSTab2_Click sets the
    // options; with the item tab already in front no signal comes and the options stay as they
    // are.
    SSTab2->setCurrentIndex(kItemsTab);
}

// Builds up to three levels: category, node, member. A node without members, such as a plain item,
// simply ends at the second level. The name is handed over beside the displayed text, so the two
// may differ.
void PriceCatalogueTrees::fill(widgets::GroupCheckTree* tree, const QList<PriceTreeCategory>& categories)
{
    tree->clear();
    for (const PriceTreeCategory& category : categories) {
        QTreeWidgetItem* categoryNode = tree->addGroup(category.name, category.id, category.name);
        for (const PriceTreeNode& node : category.nodes) {
            QTreeWidgetItem* child = tree->addMember(categoryNode, node.text, node.id, node.name);
            for (const PriceTreeNode& member : node.members)
                tree->addMember(child, member.text, member.id, member.name);
        }
    }
}

// The three radio buttons share a parent and exclude one another, so checking one here unchecks
// the option left over from the other tab. A search thus starts with an option that fits the tree
// in view.
void PriceCatalogueTrees::SSTab2_Click(int tab)
{
    if (tab == kItemsTab) {
        Option2->setEnabled(true);
        Option2->setChecked(true);
        Option3->setEnabled(false);
        Option1->setEnabled(false);
    } else if (tab == kGroupingTab) {
        TreeView1->setFocus();
        // Checked from code, which works even while the button is still disabled.
        Option1->setChecked(true);
        Option1->setEnabled(true);
        Option2->setEnabled(false);
        Option3->setEnabled(true);
    }
}

void PriceCatalogueTrees::cmd_item_search_Click()
{
    const widgets::BusyCursor busy;
    const PriceCatalogueSearch search{txt_item_code->text().trimmed(), txt_item_name->text().trimmed()};
    // Item searches refill TreeView2; both group searches refill TreeView1 and differ just in the
    // mode passed to groupTree. Choosing Item In Group, for example, fails the first two tests
    // below and ends at GroupTreeMode::ItemInGroup.
    widgets::GroupCheckTree* tree = Option2->isChecked() ? TreeView2 : TreeView1;
    const QList<PriceTreeCategory> found = Option1->isChecked() ? m_catalogue.groupTree(GroupTreeMode::Group, search)
                                           : Option2->isChecked()
                                               ? m_catalogue.itemTree(search)
                                               : m_catalogue.groupTree(GroupTreeMode::ItemInGroup, search);
    // Filled before the test for an empty result, so a search without hits leaves the tree empty
    // behind the warning.
    fill(tree, found);
    if (found.isEmpty())
        widgets::WarnSearchNotFound();
}

void PriceCatalogueTrees::cmd_item_clear_Click()
{
    // Clears the search texts alone; the trees keep the last result until the next search or
    // fillAll.
    txt_item_code->clear();
    txt_item_name->clear();
}

// Walks each tree from the top and skips everything below an unticked category or group, so a
// ticked child counts only when its parents are ticked too. For example, a ticked category with
// three items, two of them ticked, adds two ids; untick the category and it adds none.
TickedCatalogue PriceCatalogueTrees::ticked() const
{
    using widgets::GroupCheckTree;
    TickedCatalogue ticked;
    for (int c = 0; c < TreeView2->topLevelItemCount(); ++c) {
        const QTreeWidgetItem* category = TreeView2->topLevelItem(c);
        if (!GroupCheckTree::isChecked(category))
            continue;
        for (int i = 0; i < category->childCount(); ++i) {
            if (GroupCheckTree::isChecked(category->child(i)))
                ticked.items.append(GroupCheckTree::entryOf(category->child(i)).id);
        }
    }
    for (int c = 0; c < TreeView1->topLevelItemCount(); ++c) {
        const QTreeWidgetItem* category = TreeView1->topLevelItem(c);
        if (!GroupCheckTree::isChecked(category))
            continue;
        for (int g = 0; g < category->childCount(); ++g) {
            const QTreeWidgetItem* group = category->child(g);
            if (!GroupCheckTree::isChecked(group))
                continue;
            // The childCount test records whether the group has members in the tree. It tells a
            // group without members from one whose members are all unticked, as tickedMembers is
            // empty in both cases.
            TickedCatalogue::Group tickedGroup{
                category->text(0), GroupCheckTree::entryOf(group).id, group->childCount() > 0, {}};
            for (int m = 0; m < group->childCount(); ++m) {
                if (GroupCheckTree::isChecked(group->child(m)))
                    tickedGroup.tickedMembers.append(GroupCheckTree::entryOf(group->child(m)).id);
            }
            ticked.groups.append(tickedGroup);
        }
    }
    return ticked;
}

void PriceCatalogueTrees::clearTicks()
{
    TreeView1->clearChecks();
    TreeView2->clearChecks();
}

} // namespace pelmora::commerce::ui
