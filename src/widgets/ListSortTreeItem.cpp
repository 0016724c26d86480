#include "widgets/ListSortTreeItem.h"

#include "widgets/ListSortKey.h"
#include "widgets/ListViewSorter.h"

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
    // The list's sorter may sort the column by another type than the one its header declares;
    // the cells are then read by their text.
    const ListViewSorter* sorter = tree ? ListViewSorter::of(tree) : nullptr;
    if (const auto type = sorter ? sorter->currentType() : std::nullopt)
        return ListSortKey::lessThan(ListSortKey::build(text(column), *type),
                                     ListSortKey::build(other.text(column), *type));
    const ListSortType type =
        tree ? ListSortKey::typeOf(tree->headerItem()->data(column, ListSortTypeRole)) : ListSortType::Plain;
    return ListSortKey::lessThan(keyOf(*this, column, type), keyOf(other, column, type));
}

} // namespace pelmora::widgets
