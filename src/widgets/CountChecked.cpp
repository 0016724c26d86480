/*
 * Walks a model's top-level rows and counts the ticked ones; a partly ticked cell, or one without
 * a check state, is left out.
 */
#include "widgets/CountChecked.h"

#include <QAbstractItemModel>

namespace pelmora::widgets {

int CountChecked(const QAbstractItemModel& model, int column)
{
    int checked = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            ++checked;
    }
    return checked;
}

} // namespace pelmora::widgets
