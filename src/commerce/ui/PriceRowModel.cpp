/*
 * Serves the rows of a PriceTemplateGrid to a table view and keeps no copy of any cell text. The
 * view asks rowCount, data and headerData, which read the grid at that moment, so a change of the
 * grid shows only after refresh or showTick has told the view of it.
 */
#include "commerce/ui/PriceRowModel.h"

#include <QHeaderView>
#include <QTableView>

namespace pelmora::commerce::ui {

PriceRowModel::PriceRowModel(QObject* parent) : QAbstractTableModel(parent) {}

void PriceRowModel::refresh()
{
    // The reset makes the view count and read the rows again; it also drops the view's selection
    // and current cell.
    beginResetModel();
    endResetModel();
}

void PriceRowModel::showTick(int row)
{
    // Only the check state of this one cell is announced, so the selection and the scroll position
    // stay.
    const QModelIndex tick = index(row, kTickColumn);
    emit dataChanged(tick, tick, {Qt::CheckStateRole});
}

void PriceRowModel::showIn(QTableView* view)
{
    // The model goes in first, because the header has sections to hide or size only once it knows
    // the columns.
    view->setModel(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    for (int column = 0; column < kPriceGridColumns; ++column) {
        // A width of 0 marks a column that stays in the model but is hidden in the view.
        const int width = PriceGridWidth(column);
        view->setColumnHidden(column, width == 0);
        if (width > 0)
            view->setColumnWidth(column, width);
    }
}

int PriceRowModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The blank row has no PriceRow behind it: with 0 stored rows and the blank row shown, the
    // count is 1.
    return int(m_grid.rows().size()) + (m_grid.showsBlankRow() ? 1 : 0);
}

int PriceRowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kPriceGridColumns;
}

QVariant PriceRowModel::data(const QModelIndex& index, int role) const
{
    // The blank row has the index rows().size(), so it must leave here, before at() is called with
    // an index out of range.
    if (!index.isValid() || index.row() >= m_grid.rows().size())
        return {};
    const PriceRow& row = m_grid.rows().at(index.row());
    if (index.column() == kTickColumn) {
        if (role == Qt::CheckStateRole)
            return row.ticked ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return PriceGridCell(row, index.column());
    if (role == Qt::TextAlignmentRole && index.column() == kPriceColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant PriceRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kPriceGridColumns)
        return PriceGridHeadings().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace pelmora::commerce::ui
