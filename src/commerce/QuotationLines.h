#pragma once

#include "commerce/QuotationRecord.h"

#include <optional>

// The lines of a quotation as the window's grid shows them, and the changes made to them in the
// window. Lines are 0-based; in the grid every line has a row of its own followed by one row per
// member, and the rows of the lines start at row 1 (row 0 is the heading).
namespace pelmora::commerce {

// The grid row of a line or of one of its members.
struct LinePosition {
    int line = 0;
    std::optional<int> member; // the member on a member row; empty on the line's own row
    bool operator==(const LinePosition&) const = default;
};

// The line and member that a grid row shows; nothing for a quotation without lines or a row
// outside the lines.
std::optional<LinePosition> PositionOfRow(const QList<workflow::TestLineRecord>& lines, int row);

// One row of the grid: test item, method and unit price as shown.
struct QuotationGridRow {
    QString item;
    QString method;
    QString price;
    bool operator==(const QuotationGridRow&) const = default;
};

// The rows below the heading: each line ("N/A" methods of lines left empty), then its members
// indented under a bullet; one empty row when there is no line.
QList<QuotationGridRow> QuotationGridRows(const QList<workflow::TestLineRecord>& lines);
// " Total n items ": every member counts, and every line without members.
QString ItemCountText(const QList<workflow::TestLineRecord>& lines);

// Removes a line; the later lines move up.
void DeleteQuotationLine(QList<workflow::TestLineRecord>& lines, int line);
// Removes one member of a group line. The last member takes its line with it. Otherwise the line
// is charged by its items from now on ("N"), at the sum of the remaining members when that sum is
// positive and below what the line was charged.
void DeleteGroupMember(QList<workflow::TestLineRecord>& lines, int line, int member);

// The kind of a line: "g" a group; every other flag ("i" picked, "I" loaded) a single item.
bool IsGroupLine(const workflow::TestLineRecord& line);

} // namespace pelmora::commerce
