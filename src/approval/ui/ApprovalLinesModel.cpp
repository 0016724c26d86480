#include "approval/ui/ApprovalLinesModel.h"

#include "approval/ui/ResultListColumns.h"
#include "widgets/ListSortProxy.h"
#include "widgets/ListViewSorter.h"

#include <QAbstractProxyModel>
#include <QBrush>
#include <QHeaderView>
#include <QTreeView>

namespace pelmora::approval::ui {

ApprovalLinesModel::ApprovalLinesModel(ApprovalTab tab, QObject* parent)
    : QAbstractTableModel(parent), m_tab(tab), m_sortKeys(kResultColumnCount)
{
}

void ApprovalLinesModel::showIn(QTreeView* view, widgets::ListViewSorter& sorter)
{
    auto* proxy = new widgets::ListSortProxy(view);
    proxy->setSourceModel(this);
    view->setModel(proxy);
    view->setUniformRowHeights(true);
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
    for (int column = 0; column < kResultColumnCount; ++column) {
        const int width = ResultColumnOf(m_tab, column).width;
        view->setColumnHidden(column, width == 0);
        if (width > 0)
            view->header()->resizeSection(column, width);
    }
    sorter.SetUp(view);
}

void ApprovalLinesModel::setLines(ApprovalLines lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    m_checked.assign(m_lines.size(), false);
    for (std::vector<QVariant>& keys : m_sortKeys)
        keys.clear();
    endResetModel();
}

const ApprovalLine* ApprovalLinesModel::lineAt(const QModelIndex& index) const
{
    QModelIndex source = index;
    while (source.isValid() && source.model() != this) {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model());
        if (!proxy)
            return nullptr;
        source = proxy->mapToSource(source);
    }
    return source.isValid() ? &m_lines[std::size_t(source.row())] : nullptr;
}

void ApprovalLinesModel::setAllChecked(bool checked)
{
    std::fill(m_checked.begin(), m_checked.end(), checked);
    if (!m_lines.empty())
        emit dataChanged(index(0, 0), index(lineCount() - 1, 0), {Qt::CheckStateRole});
}

std::vector<const ApprovalLine*> ApprovalLinesModel::checkedLines() const
{
    std::vector<const ApprovalLine*> lines;
    for (std::size_t row = 0; row < m_lines.size(); ++row) {
        if (m_checked[row])
            lines.push_back(&m_lines[row]);
    }
    return lines;
}

int ApprovalLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : lineCount();
}

int ApprovalLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kResultColumnCount;
}

QVariant ApprovalLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= lineCount())
        return {};
    const ApprovalLine& shown = m_lines[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return ResultCellText(shown, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ResultColumnOf(m_tab, index.column()).alignment);
    case Qt::ForegroundRole:
        if (shown.dueOver && index.column() <= kLastRedColumn)
            return QBrush(Qt::red);
        return {};
    case Qt::CheckStateRole:
        if (index.column() == 0)
            return m_checked[std::size_t(index.row())] ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

QVariant ApprovalLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kResultColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return ResultColumnOf(m_tab, section).header;
    case widgets::ListSortTypeRole:
        return int(ResultColumnOf(m_tab, section).sort);
    default:
        return {};
    }
}

Qt::ItemFlags ApprovalLinesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool ApprovalLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= lineCount())
        return false;
    m_checked[std::size_t(index.row())] = value.value<Qt::CheckState>() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

const QVariant& ApprovalLinesModel::sortKeyAt(int row, int column) const
{
    std::vector<QVariant>& keys = m_sortKeys[std::size_t(column)];
    if (keys.size() != m_lines.size()) {
        const widgets::ListSortType type = ResultColumnOf(m_tab, column).sort;
        keys.resize(m_lines.size());
        for (std::size_t keyRow = 0; keyRow < m_lines.size(); ++keyRow)
            keys[keyRow] = widgets::ListSortKey::build(ResultSortValue(m_lines[keyRow], column), type);
    }
    return keys[std::size_t(row)];
}

} // namespace pelmora::approval::ui
