#pragma once

#include "documents/MilestoneRow.h"

#include <QAbstractTableModel>
#include <QList>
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

// The samples of the date entry screen, one row each, with their marks. Each row keeps its
// milestones as loaded and as edited since; the cells of the dates and the remark show and take
// the edited values (a date as dd-mm-yyyy, an empty text for none). The row number is the place
// in the list, renewed by every sort.
class MilestoneGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MilestoneGridModel(QObject* parent = nullptr);

    // Width of each column in twips (1/1440 inch), in the order of MilestoneColumn.
    static int columnTwips(int column);

    void setRows(QList<MilestoneRow> rows);
    QList<MilestoneRow> rows() const;
    bool isEmpty() const { return m_rows.isEmpty(); }

    void toggleMark(int row);
    void setAllMarked(bool marked);
    bool isMarked(int row) const { return m_rows[row].marked; }

    // The marked rows take the fill and lose their marks.
    void fillMarked(const MilestoneFill& fill);
    // The marked rows take back their loaded milestones and lose their marks.
    void restoreMarked();

    // Sorts the rows by a column: dates by date, numbers as numbers, other texts as texts. Rows
    // move whole, marks included.
    void sortByColumn(int column, Qt::SortOrder order);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct GridRow {
        MilestoneRow sample;
        bool marked = false;
    };
    QString text(const GridRow& row, int column) const;
    void rowsChanged(int first, int last);

    QList<GridRow> m_rows;
};

} // namespace pelmora::documents::ui
