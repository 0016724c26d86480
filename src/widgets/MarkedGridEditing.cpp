#include "widgets/MarkedGridEditing.h"

#include "widgets/MarkedGridDelegate.h"
#include "widgets/MarkedGridModel.h"

namespace pelmora::widgets {

MarkedGridEditing::MarkedGridEditing(QTableView* view, MarkedGridDelegate* delegate, CellRule rule)
    : GridEditing(view, delegate, std::move(rule), [model = delegate->model()](int column) { model->sortOn(column); })
{
    delegate->model()->layOut(view);
    connect(delegate, &MarkedGridDelegate::editAt, this, &GridEditing::editCell);
}

} // namespace pelmora::widgets
