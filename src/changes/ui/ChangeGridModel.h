#pragma once

#include "changes/ChangeLine.h"
#include "db/PagedList.h"
#include "widgets/MarkedGridModel.h"

#include <memory>
#include <optional>

namespace pelmora::changes::ui {

// The grid of approved and finished lines, a marked grid: one line a row, 36 columns. Columns 9 to
// 15 take the new values of a request; the rest show the line. Each row keeps its line's status
// code (the key of the Status cell, whose text is its word), line id and kind, analysis item and
// method, so that nothing is read back from the words shown. Column 1 is the row's tick, off after
// every fill. A double click sorts dates as dates, numbers as numbers before texts, texts with their
// case ignored.
class ChangeGridModel : public widgets::MarkedGridModel {
    Q_OBJECT
public:
    enum Column {
        Number, Tick, ReceivedDate, BatchNo, SampleId, SampleDescription, CustomerReference, TestItem, DueDate,
        EditedResult, EditedUnit, EditedLod, EditedLoq, EditedCommenceDate, EditedMethod, Note,
        OldResult, OldUnit, OldLod, OldLoq, OldUValue, OldCommenceDate, OldMethod, Remark, ResultDate, Priority,
        Commodity, Customer, Status, Analyst, Flag, ItemId, JobId, TestItemId, MethodId, RecOrder, ColumnCount
    };

    explicit ChangeGridModel(QObject* parent = nullptr);

    // Replaces the rows with the first page of a list read a page at a time, in the reader's own
    // order. The view asks for the next page as it scrolls to the end; a sort and Check All read
    // every page left first, since they act on the whole list. Errors of a read are shown and end
    // the list where it stands.
    void fillInPages(std::shared_ptr<db::PagedList> reader);
    void clear();

    QString statusCode(int row) const { return key(row, Status).toString(); }
    ChangeLineRef line(int row) const;
    qint64 testItemId(int row) const;
    std::optional<qint64> methodId(int row) const;

    // The ticks are the grid's marks.
    bool isTicked(int row) const { return isMarked(row); }
    void setAllTicked(bool ticked) { setAllMarked(ticked); }
    QList<int> tickedRows() const { return markedRows(); }
    // Some row holds a new value.
    bool hasEdits() const { return hasChanges(); }

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

protected:
    void readAllRows() override;

private:
    void readPage();

    std::shared_ptr<db::PagedList> m_reader;
    bool m_morePages = false;
};

} // namespace pelmora::changes::ui
