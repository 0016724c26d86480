#pragma once

#include "documents/MilestoneRow.h"
#include "widgets/MarkedGridModel.h"

#include <optional>

namespace pelmora::documents::ui {

// The columns of the milestone grid, left to right.
enum MilestoneColumn {
    RowNumberColumn,
    MarkColumn,
    JobColumn,
    SampleColumn,
    StatusColumn,
    ReceivedColumn,
    ApprovedColumn,
    DocColumn,
    RawColumn,
    SendCerColumn,
    ReceiveOriColumn,
    SendMailColumn,
    RemarkColumn,
    RawByColumn,
    SendCerByColumn,
    ReceiveOriByColumn,
    SendMailByColumn,
    MilestoneColumnCount
};

// The milestone of an editable column (the four dates and the remark), if it is one.
std::optional<Milestone> milestoneOf(int column);
int columnOf(Milestone milestone);

// What FILL puts into the marked rows: the dates of the filled boxes (others keep their value) and
// always the remark.
struct MilestoneFill {
    std::array<std::optional<QDate>, kMilestoneDates> dates;
    QString remark;
};

// The samples of the date entry screen, one row each, with their marks: a marked grid whose cells
// of the dates and the remark hold the edited milestones (a date as dd-mm-yyyy, an empty text for
// none) and keep the loaded ones. A double click sorts dates by date, the marks by mark, numbers
// and texts with numbers by value, and leaves the order of the row numbers as it is.
class MilestoneGridModel : public widgets::MarkedGridModel {
    Q_OBJECT
public:
    explicit MilestoneGridModel(QObject* parent = nullptr);

    void setRows(QList<MilestoneRow> rows);
    QList<MilestoneRow> rows() const;
    bool isEmpty() const { return rowCount() == 0; }

    // Writes an edited milestone into its cell (no date: the cell empties).
    void setDate(int row, Milestone milestone, const std::optional<QDate>& date);
    // The marked rows take the fill and lose their marks.
    void fillMarked(const MilestoneFill& fill);
    // The marked rows take back their loaded milestones and lose their marks.
    void restoreMarked();
};

} // namespace pelmora::documents::ui
