#pragma once

#include "widgets/ListSortKey.h"

#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>
#include <optional>
#include <vector>

namespace pelmora::widgets {

// The sorting layer between a list's model and its QTreeView or QTableView. Rows are compared by
// typed keys (ListSortKey) and the source model is never changed: the keys come from each cell's
// ListSortValueRole value, or from its display text read by the column's sort type.
//
// A column's sort type comes from setColumnSortType(), else from the source model's header data
// in ListSortTypeRole, else it is Plain. A column that the source model declares in
// ListRowNumberRole shows each row's place in the list as it is shown (1..n); a sort by it orders
// the rows by the numbers they showed before the sort, read by its sort type, and numbers them
// again. Give every list one proxy and one ListViewSorter:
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

    // The sort type of the next sorts, in place of the sort column's declared type: its cells are
    // then read by their text. Empty: the declared types. Set by the list's sorter before it sorts;
    // the rows take the new order with that sort.
    void setSortTypeOverride(std::optional<ListSortType> type);

    void setSourceModel(QAbstractItemModel* model) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const override;

private:
    bool isRowNumberColumn(int column) const { return m_rowNumberColumns.contains(column); }
    void readRowNumberColumns();
    // The text of a source row in a row-number column: the number it showed when the sort began.
    QVariant rowNumberText(int sourceRow) const;
    // What a source row sorts by in a column: its key (sortKey), or under the override its display
    // text, and in a row-number column its number, from which the key is built by the sort type.
    QVariant sortValueOf(int sourceRow, int column) const;
    // The places of the source rows in the order of a column's keys (sortRanks).
    const std::vector<int>& ranksOf(int column) const;
    void forgetRanks();

    QHash<int, ListSortType> m_columnTypes;
    const ListSortKeySource* m_keySource = nullptr; // the source model, when it keeps its keys
    QSet<int> m_rowNumberColumns;
    std::vector<int> m_shownRowOf; // source row -> row shown, when the sort began
    std::optional<ListSortType> m_override;
    bool m_keysChanged = false; // the override changed since the last sort
    // The places of the source rows in the sort column: a sort compares every row many times, and
    // its keys are built and put in order once; dropped when rows or the keys' rules change.
    mutable std::vector<int> m_ranks;
    mutable int m_rankColumn = -1;
    QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace pelmora::widgets
