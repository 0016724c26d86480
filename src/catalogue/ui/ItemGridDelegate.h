#pragma once

#include "catalogue/ItemBulkUpdate.h"
#include "widgets/MarkedGridDelegate.h"

namespace pelmora::catalogue::ui {

// The cell editors of the multiple update of items: a list editor on Item Type, Method, Analyst
// and the three units, a number editor on LOD, LOQ and U Value. Enter walks Item Type, Method,
// Analyst, LOD, LOD Unit, LOQ, LOQ Unit, U Value, U Value Unit and on to the next row's Method (the
// last row stays); Enter on a type, method or analyst that is not in the list says "Please select
// item from list ", empties the cell and stays on it. Leaving a list editor whose text is in no
// entry says "Please select unit from list " and empties the cell; leaving the number editor with
// a text that is no number says "Invalid number " and empties the cell; leaving it empty empties
// the cell.
class ItemGridDelegate : public widgets::MarkedGridDelegate {
    Q_OBJECT
public:
    ItemGridDelegate(widgets::MarkedGridModel* model, QObject* parent);

    void setLists(const ItemBulkLists& lists) { m_lists = lists; }

protected:
    EditorKind editorKind(int column) const override;
    QList<widgets::MarkedGridCell> listEntries(int column) const override;
    void enterPressed(QWidget* editor, const QModelIndex& cell) override;
    void left(QWidget* editor, const QModelIndex& cell) override;

private:
    ItemBulkLists m_lists;
};

} // namespace pelmora::catalogue::ui
