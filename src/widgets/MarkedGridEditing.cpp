/*
 * Ties a marked grid's view to its model: sort requests go to sortOn(), and the model sets the
 * column widths.
 */
#include "widgets/MarkedGridEditing.h"

#include "widgets/MarkedGridDelegate.h"
#include "widgets/MarkedGridModel.h"

namespace pelmora::widgets {

MarkedGridEditing::MarkedGridEditing(QTableView* view, MarkedGridDelegate* delegate, CellRule rule)
    : MarkedGridEditing(view, delegate->model(), delegate, std::move(rule))
{
}

MarkedGridEditing::MarkedGridEditing(QTableView* view, MarkedGridModel* model, CellEditorDelegate* delegate,
                                     CellRule rule, GridEditingRules rules)
    : GridEditing(
        view, delegate, std::move(rule), [model](int column) { model->sortOn(column); }, rules)
{
    // The sort callback above holds a plain pointer, so the model must outlive its use.
    model->layOut(view);
}

} // namespace pelmora::widgets
