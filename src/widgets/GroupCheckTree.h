#pragma once

#include "widgets/Prompter.h"

#include <QList>
#include <QTreeWidget>
#include <optional>

namespace pelmora::widgets {

// A tree of groups with their member items, every node with a check mark, and the tick rules that
// the trees of groups and members share (the analysis catalogue, MRL matrices, quotations, price
// lists):
// - a click on a group (or Space on it) checks it with all its members, or clears them all;
// - a click on an unchecked member checks it and its group;
// - a click on a checked member clears it, unless it is the last checked member of its group: that
//   is refused with the tree's refusal message, and the member stays checked.
// So a checked group always keeps at least one checked member once one was checked, and only a
// click on the group clears the group with its members. The whole line of a node is its tool tip.
// A tree of three levels (categories, their groups, the groups' members) keeps the same rules on
// every level: a click on a category checks or clears all below it; a group with members checks
// its ancestors and members, and is cleared with its members unless it is the last checked one of
// its category (refused with the inner refusal); a node without children checks its ancestors.
//
//     auto* tree = new GroupCheckTree(this);
//     tree->setRefusal({"Warning", " Please select  one less than item maintance  ", MessageKind::Information});
//     QTreeWidgetItem* metals = tree->addGroup("GRP-01 > Heavy metals > ...", groupId, "Heavy metals");
//     tree->addMember(metals, "PB-01 > Lead > ...", leadId, "Lead");
//     ...
//     for (const GroupCheckTree::CheckedGroup& checked : tree->checkedGroups())
//         add(checked.group.id, checked.members);   // members in tree order
//     tree->clearChecks();
//
// Ids and names live in data roles of the nodes, never in their texts.
class GroupCheckTree : public QTreeWidget {
    Q_OBJECT
public:
    struct Entry {
        qint64 id = 0;
        QString name;

        bool operator==(const Entry&) const = default;
    };
    struct CheckedGroup {
        Entry group;
        QList<Entry> members;

        bool operator==(const CheckedGroup&) const = default;
    };

    explicit GroupCheckTree(QWidget* parent = nullptr);

    // The message that refuses to clear the last checked member of a group.
    void setRefusal(const MessageBoxRequest& refusal) { m_refusal = refusal; }
    // The message that refuses to clear the last checked node that has children of its own (three
    // levels); the refusal above when none is set.
    void setInnerRefusal(const MessageBoxRequest& refusal) { m_innerRefusal = refusal; }

    // Appends a group, or a member to a group; both start unchecked.
    QTreeWidgetItem* addGroup(const QString& text, qint64 id, const QString& name);
    // A member may have members of its own (a third level).
    QTreeWidgetItem* addMember(QTreeWidgetItem* group, const QString& text, qint64 id, const QString& name);

    // What a click on the node does.
    void toggle(QTreeWidgetItem* node);
    static bool isChecked(const QTreeWidgetItem* node);
    static Entry entryOf(const QTreeWidgetItem* node);

    // The checked groups in tree order, each with its checked members in tree order.
    QList<CheckedGroup> checkedGroups() const;
    // Clears every check mark.
    void clearChecks() { setAllChecks(false); }
    // Sets or clears every check mark, of groups and members alike.
    void setAllChecks(bool checked);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static void setChecked(QTreeWidgetItem* node, bool checked);
    static void setSubtreeChecked(QTreeWidgetItem* node, bool checked);
    static QTreeWidgetItem* makeNode(const QString& text, qint64 id, const QString& name);
    static int checkedMembers(const QTreeWidgetItem* group);

    MessageBoxRequest m_refusal;
    std::optional<MessageBoxRequest> m_innerRefusal;
};

} // namespace pelmora::widgets
