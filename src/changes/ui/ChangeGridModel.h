#pragma once

#include "changes/ChangeLine.h"
#include "widgets/MarkedGridModel.h"

#include <optional>

namespace pelmora::changes::ui {

// The grid of approved and finished lines, a marked grid: one line a row, 36 columns. Columns 9 to
// 15 take the new values of a request; the rest show the line. Each row keeps its line's status
// code (the key of the Status cell, whose text is its word), line id and kind, analysis item and
// method, so that nothing is read back from the words shown. Column 1 is the row's tick, off after
// every fill. A double click sorts dates as dates, numbers as numbers before texts, texts with their
// case ignored. The grid is read a page at a time by a widgets::ListPager over an
// ApprovedLineSearch; its ticks belong to the lines (flag, item_id).
class ChangeGridModel : public widgets::MarkedGridModel {
    Q_OBJECT
public:
    enum Column {
        Number,
        Tick,
        ReceivedDate,
        BatchNo,
        SampleId,
        SampleDescription,
        CustomerReference,
        TestItem,
        DueDate,
        EditedResult,
        EditedUnit,
        EditedLod,
        EditedLoq,
        EditedCommenceDate,
        EditedMethod,
        Note,
        OldResult,
        OldUnit,
        OldLod,
        OldLoq,
        OldUValue,
        OldCommenceDate,
        OldMethod,
        Remark,
        ResultDate,
        Priority,
        Commodity,
        Customer,
        Status,
        Analyst,
        Flag,
        ItemId,
        JobId,
        TestItemId,
        MethodId,
        RecOrder,
        ColumnCount
    };

    explicit ChangeGridModel(QObject* parent = nullptr);

    QString statusCode(int row) const { return key(row, Status).toString(); }
    ChangeLineRef line(int row) const;
    qint64 testItemId(int row) const;
    std::optional<qint64> methodId(int row) const;

    // The ticks are the grid's marks.
    bool isTicked(int row) const { return isMarked(row); }
    void setAllTicked(bool ticked) { setAllMarked(ticked); }
    // The ticked rows, all of them: when Check All ticked lines not read yet, the pages left are
    // read first (at most the grid's cap), since Fill and Clear write into the ticked rows' cells.
    QList<int> tickedRows();
    // Some row holds a new value.
    bool hasEdits() const { return hasChanges(); }

protected:
    QList<QList<widgets::MarkedGridCell>> pageRows(db::Query& query) override;
};

} // namespace pelmora::changes::ui
