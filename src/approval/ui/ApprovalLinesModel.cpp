/*
 * Answers the list view from typed approval lines: setLines swaps the records in through the base
 * model's reset, and layout, text and sort value of a cell then come from the shared result column
 * functions. Pointers handed out by lineAt and checkedLines point into m_lines, so they must not
 * be kept across the next setLines.
 */
#include "approval/ui/ApprovalLinesModel.h"

#include "approval/ui/ResultListColumns.h"

#include <QBrush>

namespace pelmora::approval::ui {

ApprovalLinesModel::ApprovalLinesModel(ApprovalTab tab, QObject* parent)
    : CheckedLinesModel(kResultColumnCount, parent), m_tab(tab)
{
}

void ApprovalLinesModel::setLines(ApprovalLines lines)
{
    // The size is read before the lambda moves the lines away, so the ticks are sized for the new
    // rows.
    resetLines(lines.size(), [&] { m_lines = std::move(lines); });
}

const ApprovalLine* ApprovalLinesModel::lineAt(const QModelIndex& index) const
{
    const int row = rowOf(index);
    return row >= 0 ? &m_lines[std::size_t(row)] : nullptr;
}

std::vector<const ApprovalLine*> ApprovalLinesModel::checkedLines() const
{
    std::vector<const ApprovalLine*> lines;
    for (const int row : checkedRows())
        lines.push_back(&m_lines[std::size_t(row)]);
    return lines;
}

LineColumn ApprovalLinesModel::columnLayout(int column) const
{
    return ResultColumnOf(m_tab, column);
}

QString ApprovalLinesModel::cellText(int row, int column) const
{
    return ResultCellText(line(row), column);
}

QVariant ApprovalLinesModel::sortValue(int row, int column) const
{
    return ResultSortValue(line(row), column);
}

QVariant ApprovalLinesModel::foreground(int row, int column) const
{
    if (line(row).dueOver && column <= kLastRedColumn)
        return QBrush(Qt::red);
    return {};
}

} // namespace pelmora::approval::ui
