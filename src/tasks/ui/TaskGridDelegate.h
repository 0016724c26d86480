#pragma once

#include "tasks/ui/TaskGridModel.h"
#include "widgets/CellEditorDelegate.h"

#include <QStringList>

namespace pelmora::tasks::ui {

// The cell editors of the multi-row task grid, each laid over its cell and committing to the cell
// it was opened on: a list editor for Result (the result words, any text) and Unit (a unit name
// only), a right-aligned light-yellow editor for LOD, LOQ and U value (digits and "." only), and a
// "##-##-####" editor for the result and commenced dates (today in an empty cell).
//
// Enter commits and asks the grid to move on (moveTo): Result to Unit, Unit to the next row's
// Result (the last row stays), LOD to LOQ to U Value to Commodity, Result Date to Commenced Date
// to LOD. Leaving an editor commits too. A unit that is not in the list is refused with "Please
// select unit from list " (on Enter the cell is emptied). A date is checked in this order:
// "Commenced Date is invalid format date ", after today "Result Date less than Commence Date",
// before the row's receive day "Commence Date  less than  Received Date"; a refused date keeps
// its editor, its text and the focus; the empty mask empties the row's dates on leaving.
class TaskGridDelegate : public widgets::CellEditorDelegate {
    Q_OBJECT
public:
    TaskGridDelegate(TaskGridModel* model, QObject* parent);

    void setLists(const QStringList& resultWords, const QStringList& unitNames);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Leaving the editor (another cell chosen, the focus gone): the leaving rules above.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    void enterPressed(QWidget* editor, const QModelIndex& cell) override;
    bool leaving(QWidget* editor, const QModelIndex& cell) override;
    static void tellRefusal(TaskGridModel::DateCheck check);
    int unitEntry(const QString& text) const;

    TaskGridModel* m_model;
    QStringList m_resultWords;
    QStringList m_unitNames;
};

} // namespace pelmora::tasks::ui
