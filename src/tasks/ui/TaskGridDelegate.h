#pragma once

#include "tasks/ui/TaskGridModel.h"

#include <QDate>
#include <QPersistentModelIndex>
#include <QSet>
#include <QStringList>
#include <QStyledItemDelegate>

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
class TaskGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TaskGridDelegate(TaskGridModel* model, QObject* parent);

    void setLists(const QStringList& resultWords, const QStringList& unitNames);
    // An editor is open over a cell.
    bool isEditing() const { return !m_cells.isEmpty(); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Leaving the editor (another cell chosen, the focus gone): the leaving rules above.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

signals:
    void moveTo(int row, int column);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QString editorText(QWidget* editor) const;
    static void tellRefusal(TaskGridModel::DateCheck check);
    void enterPressed(QWidget* editor);
    void close(QWidget* editor);
    int unitEntry(const QString& text) const;

    TaskGridModel* m_model;
    QStringList m_resultWords;
    QStringList m_unitNames;
    mutable QHash<QWidget*, QPersistentModelIndex> m_cells; // the cell each open editor was opened on
    mutable QSet<QWidget*> m_closing;                         // editors already committed and closing
};

} // namespace pelmora::tasks::ui
