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

void ListSortProxy::setSourceModel(QAbstractItemModel* model)
{
    m_keySource = dynamic_cast<const ListSortKeySource*>(model);
    QSortFilterProxyModel::setSourceModel(model);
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
    if (m_keySource)
        return ListSortKey::lessThan(m_keySource->sortKeyAt(sourceLeft.row(), sourceLeft.column()),
                                     m_keySource->sortKeyAt(sourceRight.row(), sourceRight.column()));
    return ListSortKey::lessThan(sortKey(sourceLeft), sortKey(sourceRight));
}

} // namespace pelmora::widgets
