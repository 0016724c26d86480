#pragma once

#include "tasks/TaskLine.h"
#include "widgets/MarkedGridDelegate.h"

#include <optional>

namespace pelmora::db {
class Database;
class Query;
}

namespace pelmora::tasks::ui {

// The grid of the multiple update of analysts: one task line a row; the analyst cell carries the
// analyst's staff id as its key, and is the only cell edited.
namespace ReassignGrid {

enum Column {
    Number,
    Mark,
    ReceptionNote,
    Iso,
    ReceiveDate,
    BatchNo,
    SampleId,
    SampleDescription,
    CustomerRef,
    DueDate,
    TestItem,
    MethodDetail,
    Analyst,
    Customer,
    Status,
    Flag,
    LineId,
    ColumnCount
};

QList<widgets::MarkedGridColumn> columns();
// The rows of an executed task list query, with the ISO marks of all lines read at once.
QList<QList<widgets::MarkedGridCell>> rowsOf(db::Database& db, db::Query& rows);
TaskLine lineOf(const widgets::MarkedGridModel& grid, int row);

} // namespace ReassignGrid

// The analyst editor of the grid: a list of the active staff. Enter with a name in the list writes
// it and moves one row down (the last row stays); with any other text (an empty one too) it says
// "Please select staff from list " and empties the cell. Leaving the editor with a text that names
// nobody says the same and empties the cell; leaving it empty writes nothing.
class ReassignGridDelegate : public widgets::MarkedGridDelegate {
    Q_OBJECT
public:
    ReassignGridDelegate(widgets::MarkedGridModel* model, QObject* parent) : MarkedGridDelegate(model, parent) {}

    void setStaff(const QList<widgets::MarkedGridCell>& activeStaff) { m_staff = activeStaff; }

protected:
    EditorKind editorKind(int column) const override
    {
        return column == ReassignGrid::Analyst ? EditorKind::List : EditorKind::None;
    }
    QList<widgets::MarkedGridCell> listEntries(int) const override { return m_staff; }
    void enterPressed(QWidget* editor, const QModelIndex& cell) override;
    void left(QWidget* editor, const QModelIndex& cell) override;

private:
    QList<widgets::MarkedGridCell> m_staff;
};

} // namespace pelmora::tasks::ui
