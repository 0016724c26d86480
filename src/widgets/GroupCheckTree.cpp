/*
 * Keeps the check marks of a tree consistent by sending both clicks and Space through toggle().
 * The view cannot change a mark itself, as the nodes lack the user-checkable flag. toggle() looks
 * at the node's parent and children to decide between checking upwards and downwards, clearing a
 * subtree, or refusing with a message. The marks live only in the items, and checkedGroups() reads
 * them back together with the ids and names stored in the data roles.
 */
#include "widgets/GroupCheckTree.h"

#include <QKeyEvent>

namespace pelmora::widgets {

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;

} // namespace

GroupCheckTree::GroupCheckTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { toggle(node); });
}

QTreeWidgetItem* GroupCheckTree::makeNode(const QString& text, qint64 id, const QString& name)
{
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, kIdRole, id);
    node->setData(0, kNameRole, name);
    node->setToolTip(0, text);
    // The check mark is shown, and changed only through toggle(), which keeps the rules.
    node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    node->setCheckState(0, Qt::Unchecked);
    return node;
}

QTreeWidgetItem* GroupCheckTree::addGroup(const QString& text, qint64 id, const QString& name)
{
    QTreeWidgetItem* group = makeNode(text, id, name);
    addTopLevelItem(group);
    return group;
}

QTreeWidgetItem* GroupCheckTree::addMember(QTreeWidgetItem* group, const QString& text, qint64 id, const QString& name)
{
    QTreeWidgetItem* member = makeNode(text, id, name);
    group->addChild(member);
    return member;
}

bool GroupCheckTree::isChecked(const QTreeWidgetItem* node)
{
    return node->checkState(0) == Qt::Checked;
}

void GroupCheckTree::setChecked(QTreeWidgetItem* node, bool checked)
{
    node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

GroupCheckTree::Entry GroupCheckTree::entryOf(const QTreeWidgetItem* node)
{
    return {node->data(0, kIdRole).toLongLong(), node->data(0, kNameRole).toString()};
}

// Counts direct children only, so a member's own children do not add to the number.
int GroupCheckTree::checkedMembers(const QTreeWidgetItem* group)
{
    int checked = 0;
    for (int i = 0; i < group->childCount(); ++i)
        checked += isChecked(group->child(i)) ? 1 : 0;
    return checked;
}

void GroupCheckTree::setSubtreeChecked(QTreeWidgetItem* node, bool checked)
{
    setChecked(node, checked);
    for (int i = 0; i < node->childCount(); ++i)
        setSubtreeChecked(node->child(i), checked);
}

void GroupCheckTree::toggle(QTreeWidgetItem* node)
{
    if (!node)
        return;
    QTreeWidgetItem* group = node->parent();
    // A top-level node is never refused: it flips, and everything below it follows.
    if (!group) {
        setSubtreeChecked(node, !isChecked(node));
        return;
    }
    if (!isChecked(node)) {
        // The ancestors are checked too, because checkedGroups() skips an unchecked group along
        // with its members.
        for (QTreeWidgetItem* above = group; above; above = above->parent())
            setChecked(above, true);
        for (int i = 0; i < node->childCount(); ++i)
            setChecked(node->child(i), true);
        setChecked(node, true);
        return;
    }
    // The node is checked here, so a count of 1 means it is the last one. With two of three
    // members checked, the first click clears one (count 2) and a click on the other is refused
    // (count 1).
    if (checkedMembers(group) == 1) {
        tell(node->childCount() > 0 && m_innerRefusal ? *m_innerRefusal : m_refusal);
        return;
    }
    setSubtreeChecked(node, false);
}

QList<GroupCheckTree::CheckedGroup> GroupCheckTree::checkedGroups() const
{
    QList<CheckedGroup> groups;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* group = topLevelItem(i);
        if (!isChecked(group))
            continue;
        // A checked group without members is still listed, with an empty member list. Only two
        // levels are read; nodes of a third level do not appear.
        CheckedGroup checked{entryOf(group), {}};
        for (int j = 0; j < group->childCount(); ++j) {
            if (isChecked(group->child(j)))
                checked.members << entryOf(group->child(j));
        }
        groups << checked;
    }
    return groups;
}

void GroupCheckTree::setAllChecks(bool checked)
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        setSubtreeChecked(topLevelItem(i), checked);
}

void GroupCheckTree::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && currentItem()) {
        toggle(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace pelmora::widgets
