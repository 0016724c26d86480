#pragma once

class QAbstractItemModel;

namespace pelmora::widgets {

// How many rows of a list have their check box ticked (Qt::CheckStateRole of the given column is
// Qt::Checked). Lists with check boxes use it to refuse an action while no row is ticked and to
// say how many are.
int CountChecked(const QAbstractItemModel& model, int column = 0);

} // namespace pelmora::widgets
