#pragma once

#include "registration/WorkLineEdits.h"
#include "registration/WorkLineLayout.h"
#include "widgets/ListViewSorter.h"
#include "workflow/TestLineRecord.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class QTreeView;

namespace pelmora::db {
class Database;
}

namespace pelmora::widgets {
class QueryTableModel;
}

namespace pelmora::registration::ui {

class WorkLinesModel;

// The lower half of the analysis selection: the grid of the working lines with their ticks and
// "Check All", the job's ISO scope, and the list of active ISO marks with "SAVE ISO". The grid
// reads the window's lines; refill() after they changed. The ISO marks are read once, when the
// panel is made; every refill clears their ticks as it clears the grid's.
class WorkLinesPanel : public QWidget {
    Q_OBJECT
public:
    WorkLinesPanel(db::Database& db, const QList<workflow::TestLineRecord>& lines, QWidget* parent = nullptr);

    // Rebuilds the grid from the lines (numbered and labelled by the caller) and clears every tick.
    void refill();
    void showScope(const QString& scope);
    // No row is current (the header row of the old grid): nothing is selected.
    void clearCurrentRow();

    WorkLinesModel& model() const { return *m_model; }
    // The lines and members whose rows are ticked, in grid order.
    QList<WorkLineRow> tickedRows() const;
    // The ticked ISO marks in list order.
    IsoMarkChoice tickedIsoMarks() const;

signals:
    void isoSaveClicked();
    // The user made a row current: the line or member on it (empty for the blank row).
    void rowSelected(int row, std::optional<WorkLineRow> at);

private:
    void chk_all_Click(bool ticked);

    QCheckBox* chk_all;
    QTableView* FlexGridItems;
    QLabel* Label6;
    QLabel* lbl_iso_scope_item;
    QTreeView* lst_lab_manager1;
    QPushButton* cmd_iso_save;

    WorkLinesModel* m_model;
    widgets::QueryTableModel* m_isoMarks;
    widgets::ListViewSorter m_isoSorter;
};

} // namespace pelmora::registration::ui
