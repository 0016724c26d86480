#pragma once

#include "registration/WorkLineLayout.h"
#include "workflow/TestLineRecord.h"

#include <QAbstractTableModel>
#include <vector>

namespace pelmora::registration::ui {

// The work-lines grid of the analysis selection: one row per line and, under a group line, one
// indented row per member item, in 16 columns. Column 0 holds the row's tick; every other cell is
// display text (from column 2 on with a leading blank, as the grid always showed it). An empty list
// shows one blank row. The model reads the window's lines; refill() after they change.
class WorkLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WorkLinesModel(const QList<workflow::TestLineRecord>& lines, QObject* parent = nullptr);

    // Rebuilds the rows from the lines; every tick is cleared.
    void refill();

    // The line (and member) of a row; empty for the blank row of an empty list.
    std::optional<WorkLineRow> lineAt(int row) const;
    bool isTicked(int row) const;
    void setAllTicked(bool ticked);

    // Column widths of the grid, in pixels; 0 hides a column.
    static int columnWidth(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    const QList<workflow::TestLineRecord>& m_lines;
    QList<WorkLineRow> m_rows;
    std::vector<bool> m_ticked;
};

} // namespace pelmora::registration::ui
