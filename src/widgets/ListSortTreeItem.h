#pragma once

#include <QTreeWidgetItem>

namespace pelmora::widgets {

// A row of a QTreeWidget list that sorts by typed keys, as ListSortProxy sorts model-based lists.
// The list declares each column's sort type on its header item, and a cell may carry a typed value
// in ListSortValueRole (otherwise its text is read by the column's type):
//
//     tree->headerItem()->setData(2, ListSortTypeRole, int(ListSortType::Date));
//     auto* row = new ListSortTreeItem(tree, {sampleNo, status, receivedText});
//     row->setData(2, ListSortValueRole, receivedDate);
//     sorter.SetUp(tree);
class ListSortTreeItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override;
};

} // namespace pelmora::widgets
