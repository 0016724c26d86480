#include "widgets/ListSortProxy.h"

namespace pelmora::widgets {

ListSortProxy::ListSortProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(ListSortValueRole);
}

void ListSortProxy::setColumnSortType(int column, ListSortType type)
{
    m_columnTypes.insert(column, type);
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

QVariant ListSortProxy::sortKey(const QModelIndex& sourceIndex) const
{
    if (sourceModel()->headerData(sourceIndex.column(), Qt::Horizontal, ListSortKeyRole).toBool())
        return sourceIndex.data(ListSortKeyRole);
    return ListSortKey::forCell(sourceIndex.data(sortRole()), sourceIndex.data(Qt::DisplayRole),
                                columnSortType(sourceIndex.column()));
}

bool ListSortProxy::lessThan(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const
{
    return ListSortKey::lessThan(sortKey(sourceLeft), sortKey(sourceRight));
}

} // namespace pelmora::widgets
