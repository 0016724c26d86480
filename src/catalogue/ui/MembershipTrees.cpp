/*
 * Shows a matrix's content and the candidates for it in two check trees and moves ticked nodes
 * between them. Roots are either single items or groups with member nodes, told apart by a flag on
 * the root. The matrix tree is itself the working state: members() reads it back as an assignment,
 * both for the caller and for the candidate search. It therefore has to be filled before the
 * candidates are fetched. Ticks only choose what a move takes and play no part in what members()
 * returns.
 */
#include "catalogue/ui/MembershipTrees.h"

#include "catalogue/ui/CatalogueTabLayout.h"
#include "widgets/BusyCursor.h"
#include "widgets/GroupCheckTree.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error");
// Root nodes that stand for an item on its own (the others are groups).
constexpr int kItemNodeRole = Qt::UserRole + 10;

// The trees are two levels deep, so roots and their children are all there is. Two single items
// and a group with three members give 2 + 1 + 3 = 6.
int nodeCount(const widgets::GroupCheckTree* tree)
{
    int nodes = tree->topLevelItemCount();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        nodes += tree->topLevelItem(i)->childCount();
    return nodes;
}

// A root without the flag reads as false, that is, as a group; addRoot sets it either way.
bool isItemNode(const QTreeWidgetItem* node)
{
    return node->data(0, kItemNodeRole).toBool();
}

// The last root node of the tree that stands for the same item or group.
QTreeWidgetItem* sameRoot(const widgets::GroupCheckTree* tree, const QTreeWidgetItem* node)
{
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        // The id alone is not enough, since an item and a group may have the same number: item 5
        // must not be taken for group 5.
        if (isItemNode(root) == isItemNode(node)
            && widgets::GroupCheckTree::entryOf(root).id == widgets::GroupCheckTree::entryOf(node).id)
            return root;
    }
    return nullptr;
}

// Roots have to be made here rather than by addGroup directly, or an item root would lack its flag
// and be read as a group.
QTreeWidgetItem* addRoot(widgets::GroupCheckTree* tree, const QString& text, qint64 id, bool item)
{
    QTreeWidgetItem* root = tree->addGroup(text, id, text);
    root->setData(0, kItemNodeRole, item);
    return root;
}

QLineEdit* lineBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

MembershipTrees::MembershipTrees(db::Database& db, const Refusals& refusals, QWidget* parent)
    : QWidget(parent), m_db(db)
{
    // Creates the named buttons and sets the tree and check box pointers that the connections
    // below use.
    layOut(refusals);
    connect(findChild<QPushButton*>(QStringLiteral("cmd_mtx_isearch")), &QPushButton::clicked, this,
            &MembershipTrees::cmd_mtx_isearch_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmd_mtx_add")), &QPushButton::clicked, this,
            [this] { move(tv_item, tv_mtx); });
    connect(findChild<QPushButton*>(QStringLiteral("cmd_mtx_rmv")), &QPushButton::clicked, this,
            [this] { move(tv_mtx, tv_item); });
    for (auto [box, tree] : {std::pair{chk_all_item, tv_item}, std::pair{chk_all_mtx, tv_mtx}}) {
        // toggled also fires when the code changes the box, so the unticking at the end of move()
        // clears the tree's checks as well.
        connect(box, &QCheckBox::toggled, this, [tree](bool checked) {
            const widgets::BusyCursor busy;
            tree->setAllChecks(checked);
        });
    }
}

void MembershipTrees::layOut(const Refusals& refusals)
{
    QGroupBox* options =
        makeOptions(QStringLiteral("Search"),
                    {{"opt_detail", "Item"}, {"opt_group", "Group"}, {"opt_gr_item", "Item In Group"}}, this);
    txt_search_code = lineBox(QStringLiteral("txt_search_code"), this);
    txt_search_name = lineBox(QStringLiteral("txt_search_name"), this);
    auto* search = new QHBoxLayout;
    search->addWidget(options);
    search->addWidget(new QLabel(QStringLiteral("Method Code"), this));
    search->addWidget(txt_search_code);
    search->addWidget(new QLabel(QStringLiteral("Item Name"), this));
    search->addWidget(txt_search_name);
    auto* itemSearch = new QPushButton(QStringLiteral("Search"), this);
    itemSearch->setObjectName(QStringLiteral("cmd_mtx_isearch"));
    itemSearch->setAutoDefault(false);
    search->addWidget(itemSearch);

    // Builds one column and hands its tree, check box and total label back through the reference
    // parameters, so both sides are made alike and differ only in names, texts and refusal.
    auto makeTree = [&](const QString& name, const QString& label, const QString& all, const QString& total,
                        const widgets::MessageBoxRequest& refusal, widgets::GroupCheckTree*& tree, QCheckBox*& checkAll,
                        QLabel*& totalLabel) {
        auto* column = new QVBoxLayout;
        tree = new widgets::GroupCheckTree(this);
        tree->setObjectName(name);
        tree->setHeaderHidden(true);
        tree->setRefusal(refusal);
        checkAll = new QCheckBox(QStringLiteral("Check All"), this);
        checkAll->setObjectName(all);
        totalLabel = new QLabel(QStringLiteral("Total : 0 Items "), this);
        totalLabel->setObjectName(total);
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(label, this));
        head->addStretch();
        head->addWidget(checkAll);
        column->addLayout(head);
        column->addWidget(tree, 1);
        column->addWidget(totalLabel);
        return column;
    };
    auto* trees = new QHBoxLayout;
    trees->addLayout(makeTree(QStringLiteral("tv_item"), QStringLiteral("Item List"), QStringLiteral("chk_all_item"),
                              QStringLiteral("lbl_tot_item"), refusals.candidates, tv_item, chk_all_item, lbl_tot_item),
                     1);
    trees->addLayout(makeButtons({{"cmd_mtx_add", ">>"}, {"cmd_mtx_rmv", "<<"}}, this));
    trees->addLayout(makeTree(QStringLiteral("tv_mtx"), QStringLiteral("Item in Matrix"), QStringLiteral("chk_all_mtx"),
                              QStringLiteral("lbl_tot_mtx"), refusals.members, tv_mtx, chk_all_mtx, lbl_tot_mtx),
                     1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(search);
    layout->addLayout(trees, 1);
}

// Leaves the search boxes alone; clearSearch() empties those.
void MembershipTrees::clear()
{
    tv_item->clear();
    tv_mtx->clear();
    showTotal(lbl_tot_item, tv_item, true);
    showTotal(lbl_tot_mtx, tv_mtx, true);
}

void MembershipTrees::clearSearch()
{
    txt_search_code->clear();
    txt_search_name->clear();
}

void MembershipTrees::showMatrix(const MatrixContent& members)
{
    tv_item->clear();
    // Must come before fillCandidates(), which passes the content of this tree to the candidate
    // query.
    show(tv_mtx, members);
    showTotal(lbl_tot_mtx, tv_mtx, true);
    fillCandidates();
}

// The third kind is also the answer when no option is checked.
CandidateKind MembershipTrees::candidateKind() const
{
    if (findChild<QRadioButton*>(QStringLiteral("opt_detail"))->isChecked())
        return CandidateKind::Item;
    return findChild<QRadioButton*>(QStringLiteral("opt_group"))->isChecked() ? CandidateKind::Group
                                                                              : CandidateKind::ItemInGroup;
}

// Reads the option, the patterns and the matrix tree afresh on each call, so moves not yet saved
// count as members. Errors are left to the caller, such as the search button's RunAction.
void MembershipTrees::fillCandidates()
{
    show(tv_item,
         membershipCandidates(m_db, candidateKind(), txt_search_code->text(), txt_search_name->text(), members()));
    showTotal(lbl_tot_item, tv_item, false);
}

void MembershipTrees::cmd_mtx_isearch_Click()
{
    widgets::RunAction(kErrorTitle, [&] {
        {
            // The inner block ends the busy cursor before the message below can open.
            const widgets::BusyCursor busy;
            fillCandidates();
        }
        if (tv_item->topLevelItemCount() == 0)
            widgets::WarnSearchNotFound();
    });
}

// Replaces the whole tree, single items first and then the groups, and leaves every group open.
void MembershipTrees::show(widgets::GroupCheckTree* tree, const MatrixContent& content)
{
    tree->clear();
    for (const MemberEntry& item : content.items)
        addRoot(tree, item.text, item.itemId, true);
    for (const MatrixGroup& group : content.groups) {
        // The root is made even for a group without members; members() then finds no pair in it.
        QTreeWidgetItem* node = addRoot(tree, group.group.text, group.group.itemId, false);
        for (const MemberEntry& member : group.members)
            tree->addMember(node, member.text, member.itemId, member.text);
    }
    tree->expandAll();
}

// Takes every node, ticked or not. A single item 4 and a group 9 with members 4 and 6 give items
// {4} and members {(9, 4), (9, 6)}, so an item may appear both on its own and through a group.
MatrixAssignment MembershipTrees::members() const
{
    MatrixAssignment assignment;
    for (int i = 0; i < tv_mtx->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* root = tv_mtx->topLevelItem(i);
        const qint64 id = widgets::GroupCheckTree::entryOf(root).id;
        if (isItemNode(root)) {
            assignment.items.insert(id);
            continue;
        }
        // A group is recorded only through its members, so a root without children adds nothing.
        for (int j = 0; j < root->childCount(); ++j)
            assignment.members.insert({id, widgets::GroupCheckTree::entryOf(root->child(j)).id});
    }
    return assignment;
}

// Works in two passes: the first copies the ticked nodes to the destination, the second takes them
// out of the source. With a and b ticked in a group of a, b and c, a and b appear under the
// group's node on the other side and c stays behind.
void MembershipTrees::move(widgets::GroupCheckTree* source, widgets::GroupCheckTree* destination)
{
    {
        const widgets::BusyCursor busy;
        for (int i = 0; i < source->topLevelItemCount(); ++i) {
            QTreeWidgetItem* root = source->topLevelItem(i);
            // The first pass looks at members only under a ticked root, while the second deletes
            // ticked members under any root. The move therefore relies on a group's node being
            // ticked whenever one of its members is.
            if (!widgets::GroupCheckTree::isChecked(root))
                continue;
            // An existing root for the same item or group is used again, so moving members in
            // several steps gathers them under one node.
            QTreeWidgetItem* target = sameRoot(destination, root);
            if (!target)
                target =
                    addRoot(destination, root->text(0), widgets::GroupCheckTree::entryOf(root).id, isItemNode(root));
            // A single item has no children, so for it the root alone is the move.
            for (int j = 0; j < root->childCount(); ++j) {
                const QTreeWidgetItem* member = root->child(j);
                if (widgets::GroupCheckTree::isChecked(member))
                    destination->addMember(target, member->text(0), widgets::GroupCheckTree::entryOf(member).id,
                                           member->text(0));
            }
            target->setExpanded(true);
        }
        // The moved nodes leave the source; a group keeps its node, unticked, while members stay.
        for (int i = source->topLevelItemCount() - 1; i >= 0; --i) {
            QTreeWidgetItem* root = source->topLevelItem(i);
            for (int j = root->childCount() - 1; j >= 0; --j) {
                // takeChild only detaches the node and passes on ownership, hence the delete.
                if (widgets::GroupCheckTree::isChecked(root->child(j)))
                    delete root->takeChild(j);
            }
            if (isItemNode(root)) {
                if (widgets::GroupCheckTree::isChecked(root))
                    delete source->takeTopLevelItem(i);
            } else if (root->childCount() == 0) {
                // A group left without members goes whether or not its own node is ticked.
                delete source->takeTopLevelItem(i);
            } else if (widgets::GroupCheckTree::isChecked(root)) {
                // The ticked members are gone by now and those left were not chosen, so the
                // group's tick has to go too.
                source->toggle(root);
            }
        }
    }
    // Counted after both passes, when each node stands in one tree only.
    showTotal(lbl_tot_item, tv_item, false);
    showTotal(lbl_tot_mtx, tv_mtx, false);
    // A box that was ticked fires toggled here and so clears the remaining checks of its tree; one
    // already unticked changes nothing.
    chk_all_item->setChecked(false);
    chk_all_mtx->setChecked(false);
}

void MembershipTrees::showTotal(QLabel* total, const widgets::GroupCheckTree* tree, bool trailingBlank)
{
    // Group nodes count as nodes too.
    total->setText(QStringLiteral("Total : ") + QString::number(nodeCount(tree))
                   + (trailingBlank ? QStringLiteral(" Items ") : QStringLiteral(" Items")));
}

} // namespace pelmora::catalogue::ui
