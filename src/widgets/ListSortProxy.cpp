#include "widgets/ListSortProxy.h"

#include "widgets/ListSortRanks.h"

#include <utility>

namespace pelmora::widgets {

ListSortProxy::ListSortProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(ListSortValueRole);
}

void ListSortProxy::setColumnSortType(int column, ListSortType type)
{
    m_columnTypes.insert(column, type);
    forgetRanks();
    if (sortColumn() == column)
        invalidate();
}

ListSortType ListSortProxy::columnSortType(int column) const
{
    const auto declared = m_columnTypes.constFind(column);
    if (declared != m_columnTypes.cend())
        return *declared;
    if (!sourceModel())
        return ListSortType::Plain;
    return ListSortKey::typeOf(sourceModel()->headerData(column, Qt::Horizontal, ListSortTypeRole));
}

void ListSortProxy::setSortTypeOverride(std::optional<ListSortType> type)
{
    m_keysChanged = m_keysChanged || m_override != type;
    m_override = type;
    forgetRanks();
}

void ListSortProxy::forgetRanks()
{
    m_ranks.clear();
    m_rankColumn = -1;
}

void ListSortProxy::setSourceModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    forgetRanks();
    m_keySource = dynamic_cast<const ListSortKeySource*>(model);
    m_shownRowOf.clear();
    // Connected before the base class connects its own handlers, so that a re-sort after a change
    // of the rows never compares stale keys.
    if (model) {
        auto forget = [this] { forgetRanks(); };
        m_sourceConnections = {
            connect(model, &QAbstractItemModel::dataChanged, this, forget),
            connect(model, &QAbstractItemModel::rowsInserted, this, forget),
            connect(model, &QAbstractItemModel::rowsRemoved, this, forget),
            connect(model, &QAbstractItemModel::rowsMoved, this, forget),
            connect(model, &QAbstractItemModel::layoutChanged, this, forget),
            connect(model, &QAbstractItemModel::modelReset, this, forget),
        };
    }
    QSortFilterProxyModel::setSourceModel(model);
    readRowNumberColumns();
    if (model) {
        // Cleared before the proxy sorts the new rows again.
        m_sourceConnections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                                       [this] { m_shownRowOf.clear(); });
        m_sourceConnections << connect(model, &QAbstractItemModel::headerDataChanged, this,
                                       &ListSortProxy::readRowNumberColumns);
    }
}

void ListSortProxy::readRowNumberColumns()
{
    m_rowNumberColumns.clear();
    if (!sourceModel())
        return;
    for (int column = 0; column < sourceModel()->columnCount(); ++column) {
        if (sourceModel()->headerData(column, Qt::Horizontal, ListRowNumberRole).toBool())
            m_rowNumberColumns.insert(column);
    }
}

QVariant ListSortProxy::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && (role == Qt::DisplayRole || role == Qt::ToolTipRole) && isRowNumberColumn(index.column()))
        return QString::number(index.row() + 1);
    return QSortFilterProxyModel::data(index, role);
}

void ListSortProxy::sort(int column, Qt::SortOrder order)
{
    forgetRanks();
    m_shownRowOf.clear();
    if (column >= 0 && isRowNumberColumn(column) && sourceModel()) {
        const int rows = sourceModel()->rowCount();
        m_shownRowOf.resize(std::size_t(rows));
        for (int sourceRow = 0; sourceRow < rows; ++sourceRow) {
            const QModelIndex shown = mapFromSource(sourceModel()->index(sourceRow, column));
            m_shownRowOf[std::size_t(sourceRow)] = shown.isValid() ? shown.row() : sourceRow;
        }
    }
    // Rows kept in order by the old keys are put in order again: the base class would find the
    // list already sorted by the same column and order, and leave it.
    const bool sameSort = dynamicSortFilter() && column == sortColumn() && order == sortOrder();
    if (std::exchange(m_keysChanged, false) && sameSort) {
        invalidate();
        return;
    }
    QSortFilterProxyModel::sort(column, order);
}

QVariant ListSortProxy::rowNumberText(int sourceRow) const
{
    // Rows that came after the sort began (a refill) are numbered in the order they came.
    const int shownRow =
        std::size_t(sourceRow) < m_shownRowOf.size() ? m_shownRowOf[std::size_t(sourceRow)] : sourceRow;
    return QString::number(shownRow + 1);
}

QVariant ListSortProxy::sortValueOf(int sourceRow, int column) const
{
    if (isRowNumberColumn(column))
        return rowNumberText(sourceRow);
    const QModelIndex sourceIndex = sourceModel()->index(sourceRow, column);
    return m_override ? sourceIndex.data(Qt::DisplayRole) : sortKey(sourceIndex);
}

const std::vector<int>& ListSortProxy::ranksOf(int column) const
{
    const int rows = sourceModel()->rowCount();
    if (m_rankColumn != column || m_ranks.size() != std::size_t(rows)) {
        std::vector<QVariant> values;
        values.reserve(std::size_t(rows));
        for (int row = 0; row < rows; ++row)
            values.push_back(sortValueOf(row, column));
        // Cells sorted by their declared type give finished keys; row numbers and texts under the
        // override are read by the sort type.
        const bool finishedKeys = !m_override && !isRowNumberColumn(column);
        const ListSortType type = m_override.value_or(columnSortType(column));
        m_ranks = finishedKeys
                      ? sortRanks(values)
                      : sortRanks(values, [type](const QVariant& value) { return ListSortKey::build(value, type); });
        m_rankColumn = column;
    }
    return m_ranks;
}

QVariant ListSortProxy::sortKey(const QModelIndex& sourceIndex) const
{
    if (m_keySource)
        return m_keySource->sortKeyAt(sourceIndex.row(), sourceIndex.column());
    return ListSortKey::forCell(sourceIndex.data(sortRole()), sourceIndex.data(Qt::DisplayRole),
                                columnSortType(sourceIndex.column()));
}

bool ListSortProxy::lessThan(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const
{
    // Every comparison of a sort comes here: the places of the sort column are asked again only when
    // they were dropped or cover fewer rows.
    const std::size_t left = std::size_t(sourceLeft.row());
    const std::size_t right = std::size_t(sourceRight.row());
    const bool known = m_rankColumn == sourceLeft.column() && left < m_ranks.size() && right < m_ranks.size();
    const std::vector<int>& ranks = known ? m_ranks : ranksOf(sourceLeft.column());
    return ranks[left] < ranks[right];
}

} // namespace pelmora::widgets
