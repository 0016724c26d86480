#pragma once

#include "widgets/GridEditing.h"

namespace pelmora::widgets {

class MarkedGridDelegate;

// The in-place editing of a marked grid: a GridEditing that lays the view out by the model's
// columns, sorts with the model and opens the editors that the delegate asks for (editAt).
//
//     m_editing = new MarkedGridEditing(fg, m_delegate, [this](const QModelIndex& cell, bool byClick) { actOnCell(cell, byClick); });
class MarkedGridEditing : public GridEditing {
    Q_OBJECT
public:
    // The view shows the delegate's model already.
    MarkedGridEditing(QTableView* view, MarkedGridDelegate* delegate, CellRule rule);
};

} // namespace pelmora::widgets
