#include "widgets/ListSortTreeItem.h"

#include "widgets/ListSortKey.h"

namespace pelmora::widgets {

namespace {

QVariant keyOf(const QTreeWidgetItem& item, int column, ListSortType type)
{
    return ListSortKey::forCell(item.data(column, ListSortValueRole), item.data(column, Qt::DisplayRole), type);
}

} // namespace

bool ListSortTreeItem::operator<(const QTreeWidgetItem& other) const
{
    const QTreeWidget* tree = treeWidget();
    const int column = tree ? tree->sortColumn() : 0;
    const ListSortType type = tree ? ListSortKey::typeOf(tree->headerItem()->data(column, ListSortTypeRole))
                                   : ListSortType::Plain;
    return ListSortKey::lessThan(keyOf(*this, column, type), keyOf(other, column, type));
}

} // namespace pelmora::widgets
