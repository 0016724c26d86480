/*
 * Turns the nested lines into what the grid shows: order numbers, position labels and a flat list
 * of rows, each made by walking the lines and their members in the same order.
 */
#include "registration/WorkLineLayout.h"

namespace pelmora::registration {

void RenumberWorkLines(QList<workflow::TestLineRecord>& lines)
{
    int next = 0;
    for (workflow::TestLineRecord& line : lines) {
        if (line.Details.isEmpty()) {
            line.OrderNo = ++next;
            continue;
        }
        // The group row uses up no number: a single item, a group of two members and another item
        // get 1, 0 (its members 2 and 3) and 4.
        line.OrderNo = 0;
        for (workflow::TestDetailRecord& member : line.Details)
            member.OrderNo = ++next;
    }
}

void SetPositionLabels(QList<workflow::TestLineRecord>& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        workflow::TestLineRecord& line = lines[i];
        line.PositionLabel = QString::number(i + 1);
        for (qsizetype j = 0; j < line.Details.size(); ++j)
            line.Details[j].PositionLabel = line.PositionLabel + QLatin1Char('.') + QString::number(j + 1);
    }
}

QList<WorkLineRow> WorkLineRows(const QList<workflow::TestLineRecord>& lines)
{
    QList<WorkLineRow> rows;
    for (int i = 0; i < lines.size(); ++i) {
        rows.append({i, std::nullopt});
        for (int j = 0; j < lines.at(i).Details.size(); ++j)
            rows.append({i, j});
    }
    return rows;
}

} // namespace pelmora::registration
