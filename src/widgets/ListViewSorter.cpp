#include "widgets/ListViewSorter.h"

#include "widgets/ListSortProxy.h"

#include <QTableView>
#include <QTreeView>
#include <algorithm>

namespace pelmora::widgets {

namespace {

// The view property that names the sorter bound to a list.
constexpr char kSorterProperty[] = "pelmoraListSorter";

} // namespace

ListViewSorter::ListViewSorter(QObject* parent) : QObject(parent) {}

void ListViewSorter::SetUp(QTreeView* view)
{
    // The view's own sorting would answer header clicks with an order of its own.
    view->setSortingEnabled(false);
    bind(view, view->header());
}

void ListViewSorter::SetUp(QTableView* view)
{
    view->setSortingEnabled(false);
    bind(view, view->horizontalHeader());
}

void ListViewSorter::bind(QAbstractItemView* view, QHeaderView* header)
{
    disconnect(m_clicks);
    m_view = view;
    m_header = header;
    m_column = -1;
    m_order = Qt::DescendingOrder;
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    m_clicks = connect(header, &QHeaderView::sectionClicked, this, &ListViewSorter::Sort);
    m_type.reset();
    view->setProperty(kSorterProperty, QVariant::fromValue<QObject*>(this));
    if (m_oneDirection) {
        m_order = Qt::AscendingOrder; // the first click flips it to descending
        header->setSortIndicator(-1, m_order);
    } else if (m_view->model()) {
        sortNewColumn(0, ListSortType::Text);
    }
}

void ListViewSorter::Sort(int column)
{
    if (!m_view || !m_header || !m_view->model())
        return;
    if (m_oneDirection) {
        // Every click reverses the list's one direction, whichever column it sorts.
        m_column = column == -1 ? std::max(m_column, 0) : column;
        m_type.reset();
        m_order = m_order == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
        apply();
        return;
    }
    if (column == -1) {
        // The current column afresh, with the type it is sorted by.
        sortNewColumn(m_column < 0 ? 0 : m_column, m_type);
        return;
    }
    if (column != m_column) {
        sortNewColumn(column, std::nullopt);
        return;
    }
    // The same column again: only the order flips; the column keeps the type it is sorted by.
    m_order = m_order == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    apply();
}

void ListViewSorter::sortNewColumn(int column, std::optional<ListSortType> type)
{
    m_column = column;
    m_order = Qt::DescendingOrder;
    m_type = type;
    apply();
}

void ListViewSorter::apply()
{
    // A list that hands its rows over in pages sorts them all, not only the first page; a list
    // without a sorting proxy (read from the database a page at a time) sorts itself.
    QAbstractItemModel* model = m_view->model();
    if (qobject_cast<QSortFilterProxyModel*>(model)) {
        while (model->canFetchMore({}))
            model->fetchMore({});
    }
    setDynamicSorting(true);
    if (auto* proxy = qobject_cast<ListSortProxy*>(model))
        proxy->setSortTypeOverride(m_type);
    // The indicator first: a QTreeWidget's rows read the sort column from it while they compare.
    m_header->setSortIndicator(m_column, m_order);
    m_view->model()->sort(m_column, m_order);
}

void ListViewSorter::SortBy(int column, Qt::SortOrder order)
{
    if (!m_view || !m_header || !m_view->model() || column < 0)
        return;
    m_column = column;
    m_order = order;
    m_type.reset();
    apply();
}

ListViewSorter* ListViewSorter::of(const QAbstractItemView* view)
{
    return qobject_cast<ListViewSorter*>(view->property(kSorterProperty).value<QObject*>());
}

void ListViewSorter::setDynamicSorting(bool enabled)
{
    if (!m_view)
        return;
    // Switching it on sorts the list by its last column at once: done only when it was off.
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(m_view->model());
    if (proxy && proxy->dynamicSortFilter() != enabled)
        proxy->setDynamicSortFilter(enabled);
}

} // namespace pelmora::widgets
