#pragma once

#include "widgets/GridEditing.h"

namespace pelmora::widgets {

class MarkedGridDelegate;
class MarkedGridModel;

// The in-place editing of a marked grid: a GridEditing that lays the view out by the model's
// columns and sorts with the model.
//
//     m_editing = new MarkedGridEditing(fg, m_delegate, [this](const QModelIndex& cell, bool byClick) { actOnCell(cell,
//     byClick); });
class MarkedGridEditing : public GridEditing {
    Q_OBJECT
public:
    // The view shows the delegate's model already.
    MarkedGridEditing(QTableView* view, MarkedGridDelegate* delegate, CellRule rule);
    // A grid whose delegate makes editors of its own (derived from CellEditorDelegate).
    MarkedGridEditing(QTableView* view, MarkedGridModel* model, CellEditorDelegate* delegate, CellRule rule,
                      GridEditingRules rules = {});
};

} // namespace pelmora::widgets
