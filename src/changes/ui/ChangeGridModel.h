#pragma once

#include "changes/ChangeLine.h"
#include "db/Query.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QTableView;

namespace pelmora::changes::ui {

// The grid of approved and finished lines: one line a row, 36 columns. Columns 9 to 15 take the
// new values of a request; the rest show the line. Each row keeps its line's status code (the
// Status column shows its word), line id and kind, analysis item and method, so that nothing is
// read back from the words shown. Column 1 is the row's tick (Qt::CheckStateRole), off after
// every fill.
class ChangeGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Number, Tick, ReceivedDate, BatchNo, SampleId, SampleDescription, CustomerReference, TestItem, DueDate,
        EditedResult, EditedUnit, EditedLod, EditedLoq, EditedCommenceDate, EditedMethod, Note,
        OldResult, OldUnit, OldLod, OldLoq, OldUValue, OldCommenceDate, OldMethod, Remark, ResultDate, Priority,
        Commodity, Customer, Status, Analyst, Flag, ItemId, JobId, TestItemId, MethodId, RecOrder, ColumnCount
    };

    explicit ChangeGridModel(QObject* parent = nullptr);

    // Headers, alignments and widths; the hidden columns 30 to 35.
    static void layOut(QTableView* view);
    static bool isEdited(int column) { return column >= EditedResult && column <= Note; }

    // Replaces the rows with the first page of a list read a page at a time: the source gives the
    // executed rows of the page after the rows read, and whether more may follow. The view asks
    // for the next page as it scrolls to the end; a sort and Check All read every page left first,
    // since they act on the whole list. Errors of a read are shown and end the list where it stands.
    struct Page {
        std::optional<db::Query> rows;
        bool more = false;
    };
    using PageSource = std::function<Page(int rowsRead)>;
    void fillInPages(PageSource source);
    // Every page left, read now.
    void readAllPages();
    void clear();

    QString cell(int row, int column) const;
    QString statusCode(int row) const;
    ChangeLineRef line(int row) const;
    qint64 testItemId(int row) const;
    std::optional<qint64> methodId(int row) const;

    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void toggleTick(int row);
    void setAllTicked(bool ticked);
    QList<int> tickedRows() const;
    // Empties the new values (columns 9 to 15) of the row.
    void clearEdits(int row);
    // Some row holds a new value.
    bool hasEdits() const;

    // Sorts every row on the column, rows whole with their ticks and codes: ascending the first
    // time, then in turn, one direction for all columns. Dates sort as dates, numbers as numbers.
    void sortOn(int column);

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes a new value into its own cell (columns 9 to 15 only).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct Row {
        QStringList cells;
        QString statusCode;
        bool ticked = false;
    };
    QVariant sortKey(const Row& row, int column) const;
    // Appends the rows of an executed grid query.
    void appendRows(db::Query& rows);
    void readPage();

    QList<Row> m_rows;
    bool m_sortDescending = false;
    PageSource m_pageSource;
    bool m_morePages = false;
};

} // namespace pelmora::changes::ui
