#pragma once

#include "commerce/PriceTemplateRows.h"

#include <QAbstractTableModel>

class QTableView;

namespace pelmora::commerce::ui {

// Shows the working rows of a template in the row grid: the eleven columns with their headings
// and widths (the ordering columns and the key hidden), the tick as a check mark in the first
// column, and the one blank row that Remove leaves when it empties the grid. Every change goes
// through grid(), followed by refresh().
class PriceRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PriceRowModel(QObject* parent = nullptr);

    PriceTemplateGrid& grid() { return m_grid; }
    const PriceTemplateGrid& grid() const { return m_grid; }
    // Shows the rows as they stand now.
    void refresh();
    // Shows the tick of one row again.
    void showTick(int row);
    // Sets the headings, widths and alignment into a view.
    void showIn(QTableView* view);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    PriceTemplateGrid m_grid;
};

} // namespace pelmora::commerce::ui
