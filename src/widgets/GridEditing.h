#pragma once

#include <QObject>
#include <functional>

class QModelIndex;
class QTableView;

namespace pelmora::widgets {

class CellEditorDelegate;

// What an open editor does when the grid scrolls: it closes into its cell (Commit), closes without
// writing (Discard) or moves with its cell (Follow).
enum class ScrolledEditor { Commit, Discard, Follow };

// What a grid does beside the usual: the scroll rule of an open editor, a double click on a header
// sorting as one on a cell does.
struct GridEditingRules {
    ScrolledEditor onScroll = ScrolledEditor::Commit;
    bool sortOnHeader = true;
};

// The in-place editing of a grid, the same on every screen that has one. It sets the view up (the
// delegate's editors, one selected cell, no editing started by the view itself), gives the
// screen's rule a clicked cell, and the current cell when Enter is pressed while no editor is
// open; the rule opens the cell's editor (editCell), moves on (showCell) or does nothing. It moves
// to the cells that the delegate asks for and opens their editors, closes an open editor into its
// own cell when the grid scrolls (or as the rules say), and sorts on a double-clicked cell's or header's column (the
// last two as the rules say).
//
//     m_editing = new GridEditing(fg, m_delegate, [this](const QModelIndex& cell, bool byClick) { actOnCell(cell,
//     byClick); },
//                                 [this](int column) { m_model->sortOn(column); });
class GridEditing : public QObject {
    Q_OBJECT
public:
    // A clicked cell (byClick) or the current cell on Enter.
    using CellRule = std::function<void(const QModelIndex& cell, bool byClick)>;

    // The view shows its model already; the delegate becomes its item delegate.
    GridEditing(QTableView* view, CellEditorDelegate* delegate, CellRule rule, std::function<void(int column)> sortOn,
                GridEditingRules rules = {});

    // Makes the cell current and opens its editor.
    void editCell(int row, int column);
    // Makes the cell current and gives the grid the focus.
    void showCell(int row, int column);
    // An open editor commits to the cell it was opened on and closes.
    void finishEditing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* m_view;
    CellEditorDelegate* m_delegate;
    CellRule m_rule;
};

} // namespace pelmora::widgets
