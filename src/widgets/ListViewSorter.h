#pragma once

#include <QHeaderView>
#include <QObject>
#include <QPointer>

#include "widgets/ListSortKey.h"

#include <optional>

class QAbstractItemView;
class QTableView;
class QTreeView;

namespace pelmora::widgets {

// Sorts one list by the column whose header the user clicks: a column sorted for the first time
// starts descending, a further click on the same column flips the order, and the header's sort
// indicator (the arrow) stands on the sorted column only. A screen keeps one sorter per list and
// binds it with SetUp() when it loads.
//
// The rows are compared by ListSortProxy (a QTreeView or QTableView on a model) or by
// ListSortTreeItem (a QTreeWidget list), which read each column's declared sort type; the sorter
// never writes into the list. Columns count from 0.
//
// SetUp sorts the first column by its text without a leading article (ListSortType::Text),
// whatever type that column declares; a further click on it flips that order, and a click on
// another column sorts by that column's declared type.
//
// A list whose screen keeps one direction for all its columns calls setOneDirection() before it is
// set up: the list then keeps the order it was filled in until the first header click, and every
// click reverses that one direction, whichever column it sorts (the first click sorts descending).
class ListViewSorter : public QObject {
    Q_OBJECT
public:
    explicit ListViewSorter(QObject* parent = nullptr);

    // One direction for every column, flipped by each click (see above); before SetUp().
    void setOneDirection(bool oneDirection) { m_oneDirection = oneDirection; }

    // Binds the sorter to a list (also a QTreeWidget) and sorts it by the text of its first
    // column, descending (a list with one direction stays as it is).
    void SetUp(QTreeView* view);
    void SetUp(QTableView* view);

    // Sorts by a column as a click on its header does. -1 sorts the current column afresh,
    // descending (the first column before any sort).
    void Sort(int column);
    // Sorts by a column in the given order, as the list was left the last time (window memory).
    void SortBy(int column, Qt::SortOrder order);
    // The sorter bound to a list, if any.
    static ListViewSorter* of(const QAbstractItemView* view);

    int currentColumn() const { return m_column; }
    Qt::SortOrder currentOrder() const { return m_order; }
    // The sort type of the current sort; empty when it is the column's declared type.
    std::optional<ListSortType> currentType() const { return m_type; }

private:
    void bind(QAbstractItemView* view, QHeaderView* header);
    void setDynamicSorting(bool enabled);
    void sortNewColumn(int column, std::optional<ListSortType> type);
    void apply();

    QPointer<QAbstractItemView> m_view;
    QPointer<QHeaderView> m_header;
    QMetaObject::Connection m_clicks;
    int m_column = -1;
    Qt::SortOrder m_order = Qt::DescendingOrder;
    bool m_oneDirection = false;
    std::optional<ListSortType> m_type;
};

} // namespace pelmora::widgets
