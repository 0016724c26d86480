#pragma once

#include "approval/ApprovalTabs.h"
#include "approval/ui/CheckedLinesModel.h"

#include <QDate>
#include <QString>
#include <Qt>
#include <optional>

namespace pelmora::approval {
struct ApprovalLine;
}

// The 52 columns of the team-leader and section-manager lists. Both lists share the layout; their
// headers differ only at column 17 ("Detection Num" / "Detetion Num") and 50 ("tmp_detection" /
// "tmp detection"). Columns 30 to 43 and 45 to 51 are hidden: what they show is held by the
// line's record, which the actions read.
namespace pelmora::approval::ui {

inline constexpr int kResultColumnCount = 52;
// Overdue lines are red in the columns 0 to this one.
inline constexpr int kLastRedColumn = 42;

enum ResultColumn {
    BatchNoColumn = 0,
    SampleIdColumn = 1,
    ReceivedDateColumn = 5,
    IsoColumn = 6,
    DocAmtColumn = 9,
    RemarkColumn = 12,
    CommencedDateColumn = 13,
    ResultDateColumn = 23,
    DueDateColumn = 24,
    ItemIdColumn = 30,
    MdlColumn = 35,
    LoqColumn = 36,
    UValueColumn = 37,
    MdlDefaultColumn = 38,
    LoqDefaultColumn = 39,
    UValueDefaultColumn = 40,
    ApprovedByColumn = 44,
    CountingColumn = 51,
};

using ResultColumnLayout = LineColumn;

// The layout of a column of the list of a role tab (TeamLeader or Section).
ResultColumnLayout ResultColumnOf(ApprovalTab tab, int column);

// What a cell of a line shows.
QString ResultCellText(const ApprovalLine& line, int column);

// The typed value a cell sorts by: dates for the date columns, else its text.
QVariant ResultSortValue(const ApprovalLine& line, int column);

// A limit as the lists show it: trimmed of zeros, "-" when there is none.
QString LimitText(const std::optional<double>& value);
// Cell texts of the lists: a number trimmed of zeros, an id, a date as dd-mm-yyyy; empty for none.
QString NumberText(const std::optional<double>& value);
QString IdText(const std::optional<qint64>& id);
QString DateText(const QDate& date);

} // namespace pelmora::approval::ui
