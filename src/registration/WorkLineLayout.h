#pragma once

#include "workflow/TestLineRecord.h"

#include <optional>

// How the working lines of the analysis selection lie in its grid and how they are numbered: one
// row per line, followed by one row per member item of a group line. Rows and indexes count
// from 0; labels and order numbers count from 1, as users read them.
namespace pelmora::registration {

// A row of the grid: the line, and on the row of a member item the member within the line.
struct WorkLineRow {
    int line = 0;
    std::optional<int> member;

    bool operator==(const WorkLineRow&) const = default;
};

// Order numbers through the sample in display order: a line with members takes 0 and its members
// the next numbers, any other line the next number.
void RenumberWorkLines(QList<workflow::TestLineRecord>& lines);

// Position labels: line i is "i", member j of line i is "i.j".
void SetPositionLabels(QList<workflow::TestLineRecord>& lines);

// What each row of the grid shows, row by row: a line, then one row per member item of it.
QList<WorkLineRow> WorkLineRows(const QList<workflow::TestLineRecord>& lines);

} // namespace pelmora::registration
