#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

class QTableView;

namespace pelmora::db {
class Database;
class Query;
}

namespace pelmora::tasks::ui {

// The rows of the multi-row task grid: one task (leaf line) a row, 42 columns whose indexes the
// editors, the save and the fill-all read. Cells hold the trimmed values (empty for NULL) with
// the fill's marks: "*" before the running number of a row with a remark, " !!" in bold green
// after the receive date of a new job, "1/2" in "MRL" when half the MRL applies, and the running
// detection count in "Detection Num" while the line is in work. Column 1 is the row's check mark
// (two distinct pictures: Qt::CheckStateRole), unmarked after every fill.
//
// Edits land in their own cell (setData) with the rules that an edit of a cell brings:
//   Result, or a non-empty LOD or LOQ or U value: the result text rule on the row's result;
//   a commenced or result date: an empty result date takes today; an emptied date empties both.
// The values of the editable cells as loaded are kept, so that editedRows() names the rows whose
// cells differ from them.
class TaskGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Number, Mark, ReceptionNote, ReceiveDate, BatchNo, SampleId, SampleDescription, CustomerRef, DueDate, Item, Method,
        Detection, Mrl, Iso, MrlValue, HqLoq, MrlUnit, DetectionNum, HalfMrl, TmpDetection, Result, Unit, ResultDate,
        CommencedDate, Lod, Loq, UValue, Commodity, DocAmt, FileStatus, TeamLeader, FileApproveDate, Priority, Customer,
        Flag, LineId, JobId, StatusCode, Remarks, Analyst, MethodId, NewCome, ColumnCount
    };

    explicit TaskGridModel(QObject* parent = nullptr);

    // Gives the view the grid's headers' widths and hidden columns.
    static void layOut(QTableView* view);

    // Replaces the rows with those of an executed task grid query, in one reset, and reads the ISO
    // marks of all rows with one more query. today: the server's day, for the date rules.
    void fill(db::Database& db, db::Query& rows, const QDate& today);
    void clear();

    QString cell(int row, int column) const;
    bool isEditable(int column) const { return column >= Result && column <= UValue; }
    // The row's analyst (none for a line without one), job kind and batch number, receive day.
    std::optional<qint64> analystId(int row) const;
    QString jobBatchNo(int row) const;
    QDate receiveDate(int row) const;
    bool isGroupLine(int row) const { return cell(row, Flag) == QLatin1String("g"); }

    // A date typed for a row (dd-mm-yyyy): a real date, not after the server's today, not before the
    // row's receive day.
    enum class DateCheck { Accepted, Invalid, AfterToday, BeforeReceipt };
    DateCheck checkDate(const QString& text, int row) const;
    QDate today() const { return m_today; }

    bool isMarked(int row) const;
    void toggleMark(int row);
    void setMarked(int row, bool marked);
    // The row's ISO column after its marks were linked anew.
    void setIsoText(int row, const QString& labels);
    void setAllMarked(bool marked);

    QList<int> editedRows() const;
    bool hasEdits() const { return !editedRows().isEmpty(); }

    // Sorts every row on the column, ascending the first time and then in turn; dates as dates,
    // numbers as numbers, other texts as texts; whole rows move with their marks; the running
    // numbers are written again 1 to n (without the remark's "*").
    void sortOn(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct Row {
        QStringList cells;        // ColumnCount texts
        QStringList loaded;       // the editable cells (Result .. UValue) as loaded
        bool marked = false;
        std::optional<qint64> analystId;
        QString jobBatchNo;
        QDate receiveDate;
    };
    void setCell(int row, int column, const QString& text);
    void applyResultRule(int row);

    QList<Row> m_rows;
    QDate m_today;
    bool m_ascending = true;
};

} // namespace pelmora::tasks::ui
