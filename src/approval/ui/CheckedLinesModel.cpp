/*
 * Keeps the ticks and the cached sort keys of a list, while the derived class holds the lines
 * themselves. Lines come in through resetLines, and from then on the length of m_checked is the
 * row count that the view, the ticks and the sort keys share. The view reads cells through data(),
 * which asks the derived class for text, alignment and colour, and a click on a check box comes
 * back through setData. showIn puts a sorting proxy in between, so a row taken from the view must
 * go through rowOf before it is used here.
 */
#include "approval/ui/CheckedLinesModel.h"

#include "widgets/ListSortProxy.h"
#include "widgets/ListViewSorter.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QTreeView>

namespace pelmora::approval::ui {

CheckedLinesModel::CheckedLinesModel(int columnCount, QObject* parent)
    : QAbstractTableModel(parent), m_columnCount(columnCount), m_sortKeys(std::size_t(columnCount))
{
}

void CheckedLinesModel::showIn(QTreeView* view, widgets::ListViewSorter& sorter)
{
    // The proxy belongs to the view and goes with it; the model keeps its own parent.
    auto* proxy = new widgets::ListSortProxy(view);
    proxy->setSourceModel(this);
    view->setModel(proxy);
    view->setUniformRowHeights(true);
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
    // This has to follow setModel, because the header has no sections to hide or resize until the
    // view has a model.
    for (int column = 0; column < m_columnCount; ++column) {
        const int width = columnLayout(column).width;
        view->setColumnHidden(column, width == 0);
        if (width > 0)
            view->header()->resizeSection(column, width);
    }
    sorter.SetUp(view);
}

void CheckedLinesModel::resetLines(std::size_t count, const std::function<void()>& replace)
{
    beginResetModel();
    replace();
    m_checked.assign(count, false);
    // sortKeyAt rebuilds a column only when its key count differs from the row count. Without this
    // clearing, 20 lines replaced by 20 others would go on sorting by the old values.
    for (std::vector<QVariant>& keys : m_sortKeys)
        keys.clear();
    endResetModel();
}

int CheckedLinesModel::rowOf(const QModelIndex& index) const
{
    QModelIndex source = index;
    // Each pass goes one proxy down, so stacked proxies work too. An index of an unrelated model
    // ends in -1.
    while (source.isValid() && source.model() != this) {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model());
        if (!proxy)
            return -1;
        source = proxy->mapToSource(source);
    }
    return source.isValid() ? source.row() : -1;
}

void CheckedLinesModel::setChecked(int row, bool checked)
{
    // An unchanged tick sends no signal, which spares the view a repaint when many rows are set in
    // a loop.
    if (m_checked[std::size_t(row)] == checked)
        return;
    m_checked[std::size_t(row)] = checked;
    emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
}

void CheckedLinesModel::setAllChecked(bool checked)
{
    std::fill(m_checked.begin(), m_checked.end(), checked);
    // An empty list has no last row to name, so nothing is announced.
    if (!m_checked.empty())
        emit dataChanged(index(0, 0), index(lineCount() - 1, 0), {Qt::CheckStateRole});
}

QList<int> CheckedLinesModel::checkedRows() const
{
    QList<int> rows;
    for (std::size_t row = 0; row < m_checked.size(); ++row) {
        if (m_checked[row])
            rows << int(row);
    }
    return rows;
}

int CheckedLinesModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gives 0.
    return parent.isValid() ? 0 : lineCount();
}

int CheckedLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant CheckedLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= lineCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columnLayout(index.column()).alignment);
    case Qt::ForegroundRole:
        return foreground(index.row(), index.column());
    case Qt::CheckStateRole:
        // Only the first column returns a check state; an invalid value keeps the views from
        // drawing a box in the others.
        if (index.column() == 0)
            return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

QVariant CheckedLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return columnLayout(section).header;
    case widgets::ListSortTypeRole:
        return int(columnLayout(section).sort);
    default:
        return {};
    }
}

Qt::ItemFlags CheckedLinesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool CheckedLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= lineCount())
        return false;
    const bool checked = value.value<Qt::CheckState>() == Qt::Checked;
    m_checked[std::size_t(index.row())] = checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // This is the one place that emits lineChecked, so a slot on it may call setChecked or
    // setAllChecked without being called again.
    emit lineChecked(index.row(), checked);
    return true;
}

const QVariant& CheckedLinesModel::sortKeyAt(int row, int column) const
{
    std::vector<QVariant>& keys = m_sortKeys[std::size_t(column)];
    // The keys of a column are built in one go at its first comparison, then reused until
    // resetLines empties them.
    if (keys.size() != m_checked.size()) {
        const widgets::ListSortType type = columnLayout(column).sort;
        keys.resize(m_checked.size());
        for (std::size_t keyRow = 0; keyRow < m_checked.size(); ++keyRow)
            keys[keyRow] = widgets::ListSortKey::build(sortValue(int(keyRow), column), type);
    }
    return keys[std::size_t(row)];
}

} // namespace pelmora::approval::ui
