/*
 * Adds fonts and colours to the rows of a QueryTableModel; other roles go to the base class
 * unchanged.
 */
#include "changes/ui/RequestListModel.h"

#include "widgets/ProgramFont.h"
#include "workflow/StatusCodes.h"

#include <QColor>
#include <QFont>

namespace pelmora::changes::ui {

RequestListModel::RequestListModel(QList<widgets::QueryColumn> columns, RequestListPaint paint, QObject* parent)
    : widgets::QueryTableModel(std::move(columns), parent), m_paint(std::move(paint))
{
    // Rows are identified by the line's item_id, not by the request's own id.
    setIdField(QStringLiteral("item_id"));
}

QVariant RequestListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::FontRole && (m_paint.boldRows || index.column() == 0)) {
        return widgets::boldFormFont(8);
    }
    if (role == Qt::ForegroundRole) {
        const int row = rowOf(index);
        // Tested before the status colour, so overdue red wins where the two column ranges
        // overlap. With the default of -1 neither test matches, since a valid index has a column
        // of 0 or more.
        if (index.column() <= m_paint.overdueThrough
            && valueAt(row, QStringLiteral("due_over")).toString().trimmed() == QLatin1String("1"))
            return QColor(255, 0, 0);
        if (index.column() == m_paint.statusColumn)
            return valueAt(row, m_paint.statusField).toString().trimmed() == workflow::status::Approved
                       ? QColor(0, 0, 255)
                       : QColor(255, 0, 0);
    }
    return widgets::QueryTableModel::data(index, role);
}

} // namespace pelmora::changes::ui
