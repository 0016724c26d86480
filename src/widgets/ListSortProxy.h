#pragma once

#include "widgets/ListSortKey.h"

#include <QHash>
#include <QSortFilterProxyModel>

namespace pelmora::widgets {

// The sorting layer between a list's model and its QTreeView or QTableView. Rows are compared by
// typed keys (ListSortKey) and the source model is never changed: the keys come from each cell's
// ListSortValueRole value, or from its display text read by the column's sort type.
//
// A column's sort type comes from setColumnSortType(), else from the source model's header data
// in ListSortTypeRole, else it is Plain. Give every list one proxy and one ListViewSorter:
//
//     auto* proxy = new ListSortProxy(view);
//     proxy->setSourceModel(model);
//     proxy->setColumnSortType(3, ListSortType::Date);
//     view->setModel(proxy);
//     sorter.SetUp(view);
class ListSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ListSortProxy(QObject* parent = nullptr);

    void setColumnSortType(int column, ListSortType type);
    ListSortType columnSortType(int column) const;

    // The key by which a cell of the source model sorts.
    QVariant sortKey(const QModelIndex& sourceIndex) const;

    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool lessThan(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const override;

private:
    QHash<int, ListSortType> m_columnTypes;
    const ListSortKeySource* m_keySource = nullptr; // the source model, when it keeps its keys
};

} // namespace pelmora::widgets
