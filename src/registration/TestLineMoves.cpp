#include "registration/TestLineMoves.h"

namespace pelmora::registration {

namespace {

// Exchanges the entry at index with its neighbour at index + step (step -1 or +1) and returns the
// rows the moved entry travelled: one per row of the entry it passed.
int moveEntry(JobModel& model, const ReceiptRowSource& row, int step)
{
    if (row.sample < 0 || row.sample >= model.JobSamples.size())
        return 0;
    auto& lines = model.JobSamples[row.sample].Lines;
    if (row.line < 0 || row.line >= lines.size())
        return 0;

    if (row.detail) {
        auto& details = lines[row.line].Details;
        const int from = *row.detail;
        const int to = from + step;
        if (from < 0 || from >= details.size() || to < 0 || to >= details.size())
            return 0;
        details.swapItemsAt(from, to);
        return step;
    }

    const int to = row.line + step;
    if (to < 0 || to >= lines.size())
        return 0;
    lines.swapItemsAt(row.line, to);
    const int passedRows = 1 + int(lines.at(row.line).DetailCount());
    return step * passedRows;
}

} // namespace

int MoveTestLineUp(JobModel& model, const ReceiptRowSource& row)
{
    return moveEntry(model, row, -1);
}

int MoveTestLineDown(JobModel& model, const ReceiptRowSource& row)
{
    return moveEntry(model, row, +1);
}

} // namespace pelmora::registration
