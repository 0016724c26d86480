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

QVariant ListSortProxy::rowNumberKey(int sourceRow, int column) const
{
    // Rows that came after the sort began (a refill) are numbered in the order they came.
    const int shownRow = std::size_t(sourceRow) < m_shownRowOf.size() ? m_shownRowOf[std::size_t(sourceRow)] : sourceRow;
    return ListSortKey::build(QString::number(shownRow + 1), m_override.value_or(columnSortType(column)));
}

QVariant ListSortProxy::keyOf(int sourceRow, int column) const
{
    if (isRowNumberColumn(column))
        return rowNumberKey(sourceRow, column);
    const QModelIndex sourceIndex = sourceModel()->index(sourceRow, column);
    if (m_override)
        return ListSortKey::build(sourceIndex.data(Qt::DisplayRole), *m_override);
    return sortKey(sourceIndex);
}

const std::vector<int>& ListSortProxy::ranksOf(int column) const
{
    const int rows = sourceModel()->rowCount();
    if (m_rankColumn != column || m_ranks.size() != std::size_t(rows)) {
        std::vector<QVariant> keys;
        keys.reserve(std::size_t(rows));
        for (int row = 0; row < rows; ++row)
            keys.push_back(keyOf(row, column));
        m_ranks = sortRanks(keys);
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
    const std::vector<int>& ranks = ranksOf(sourceLeft.column());
    return ranks[std::size_t(sourceLeft.row())] < ranks[std::size_t(sourceRight.row())];
}

} // namespace pelmora::widgets
