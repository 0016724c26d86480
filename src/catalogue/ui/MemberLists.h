#pragma once

#include "catalogue/GroupMembers.h"

#include <QSet>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace pelmora::catalogue::ui {

// The member editor of the Grouping tab: the candidate items (Lstitem), the members of the group
// on screen (Lstitemgroup), the moves between them by ">>", "<<", "Remove All" and by dragging the
// current entry to the other list, the candidate search, the counts and the "Item Detail" frame.
// Every entry keeps its item's id. The editor keeps the net change since the group was loaded: an
// entry moved back where it came from cancels its earlier move.
class MemberLists : public QWidget {
    Q_OBJECT
public:
    MemberLists(db::Database& db, QWidget* parent = nullptr);

    // Every active item as candidate (the screen's opening).
    void showAllItems();
    // The stored members of a group and every other active item; search boxes, change record and
    // item detail emptied.
    void showGroup(qint64 groupId);
    // Empties the search boxes and the item detail (the tab's clear); the lists stay.
    void clearSearchAndDetail();

    QList<qint64> memberIds() const;
    bool membersChanged() const { return !m_added.isEmpty() || !m_removed.isEmpty(); }
    void forgetChanges();

    QListWidget* candidateList() const { return Lstitem; }

private:
    void layOut();
    void cmd_group_add_Click();
    void cmd_group_move_Click();
    void Command1_Click();
    void cmd_group_serach_Click();
    void showDetail(QListWidgetItem* entry, bool setsMethodTip);
    void clearDetail();

    void fillCandidates(const QList<MemberEntry>& entries);
    void moveIn(QListWidgetItem* entry);
    void moveOut(QListWidgetItem* entry);
    void recount();
    void startDrag(QListWidget* source);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QListWidget* listOfViewport(QObject* viewport) const;

    GroupMembers m_members;
    QSet<qint64> m_added;
    QSet<qint64> m_removed;
    QPoint m_pressedAt;

    QListWidget* Lstitem = nullptr;
    QListWidget* Lstitemgroup = nullptr;
    QLineEdit* txt_gserach_code = nullptr;
    QLineEdit* txt_gserach_name = nullptr;
    QLabel* lbl_item_count = nullptr;
    QLabel* lblitemgroup = nullptr;
    QList<QLineEdit*> m_detailBoxes;
};

} // namespace pelmora::catalogue::ui
