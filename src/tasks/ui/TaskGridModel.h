#pragma once

#include "widgets/MarkedGridModel.h"

#include <QDate>
#include <optional>

namespace pelmora::db {
class Database;
class Query;
}

namespace pelmora::tasks::ui {

// The rows of the multi-row task grid, a marked grid: one task (leaf line) a row, 42 columns whose
// indexes the editors, the save and the fill-all read. Cells hold the trimmed values (empty for
// NULL) with the fill's marks: "*" before the running number of a row with a remark, " !!" in bold
// green after the receive date of a new job, "1/2" in "MRL" when half the MRL applies, and the
// running detection count in "Detection Num" while the line is in work. Column 1 is the row's check
// mark, unmarked after every fill. Result to U Value are edited in place.
//
// Edits land in their own cell (setData) with the rules that an edit of a cell brings:
//   Result, or a non-empty LOD or LOQ or U value: the result text rule on the row's result;
//   a commenced or result date: an empty result date takes today; an emptied date empties both.
// A double click sorts every column: dates as dates, numbers as numbers, other texts as texts.
class TaskGridModel : public widgets::MarkedGridModel {
    Q_OBJECT
public:
    enum Column {
        Number,
        Mark,
        ReceptionNote,
        ReceiveDate,
        BatchNo,
        SampleId,
        SampleDescription,
        CustomerRef,
        DueDate,
        Item,
        Method,
        Detection,
        Mrl,
        Iso,
        MrlValue,
        HqLoq,
        MrlUnit,
        DetectionNum,
        HalfMrl,
        TmpDetection,
        Result,
        Unit,
        ResultDate,
        CommencedDate,
        Lod,
        Loq,
        UValue,
        Commodity,
        DocAmt,
        FileStatus,
        TeamLeader,
        FileApproveDate,
        Priority,
        Customer,
        Flag,
        LineId,
        JobId,
        StatusCode,
        Remarks,
        Analyst,
        MethodId,
        NewCome,
        ColumnCount
    };

    explicit TaskGridModel(QObject* parent = nullptr);

    // Replaces the rows with those of an executed task grid query, in one reset, and reads the ISO
    // marks of all rows with one more query. today: the server's day, for the date rules.
    void fill(db::Database& db, db::Query& rows, const QDate& today);

    // The row's analyst (none for a line without one), job kind and batch number, receive day.
    std::optional<qint64> analystId(int row) const;
    QString jobBatchNo(int row) const { return key(row, BatchNo).toString(); }
    QDate receiveDate(int row) const { return key(row, ReceiveDate).toDate(); }
    bool isGroupLine(int row) const { return cell(row, Flag) == QLatin1String("g"); }

    // A date typed for a row (dd-mm-yyyy): a real date, not after the server's today, not before the
    // row's receive day.
    enum class DateCheck { Accepted, Invalid, AfterToday, BeforeReceipt };
    DateCheck checkDate(const QString& text, int row) const;
    QDate today() const { return m_today; }

    // The row's ISO column after its marks were linked anew.
    void setIsoText(int row, const QString& labels) { refreshCell(row, Iso, labels); }

    // The rows whose results the user edited.
    QList<int> editedRows() const { return changedRows(); }
    bool hasEdits() const { return hasChanges(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The edit, trimmed, with the rules above.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void applyResultRule(int row);

    QDate m_today;
};

} // namespace pelmora::tasks::ui
