#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

class QTableView;

namespace pelmora::widgets {

// How a double click orders the rows by a column: numbers by value and other texts as texts
// (NumberOrText), numbers by value before all texts and texts with their case ignored
// (NumberThenText), texts as the system's collation orders them, the numbers in them by value where
// it can (Natural), texts that begin dd-mm-yyyy by date with the empty ones first (Date), unmarked
// rows before marked ones (Mark, the mark column only), or not at all, the order only turning for
// the next double click (Kept). The mark column sorts only when it says Mark, and only turns the
// order when it says Kept.
enum class MarkedGridOrder { NumberOrText, NumberThenText, Natural, Date, Mark, Kept };

// One column of a marked grid: its header, its width in twips (0 hides it) and its alignment
// (none: the view's default); an editable column takes the grid's cell editors.
struct MarkedGridColumn {
    QString header{};
    int twips = 0;
    Qt::Alignment alignment{};
    bool editable = false;
    MarkedGridOrder order = MarkedGridOrder::NumberOrText;
};

// One cell: the text it shows and, for a cell chosen from a list, the key of the chosen entry (the
// id that a save writes), null when the text names no entry.
struct MarkedGridCell {
    QString text{};
    QVariant key{};

    bool operator==(const MarkedGridCell& other) const { return text == other.text && key == other.key; }
};

// The rows of an editing grid whose rows the user marks (a check column) to act on many at once:
// column 0 numbers the rows 1 to n (as the screen wrote the number when it gave one with a sign of
// its own, else plainly; a sort numbers them plainly again), the mark column shows a checked or an empty box
// (Qt::CheckStateRole), the other cells hold texts with their keys. The cells of every row are kept
// as loaded, so that a save sees which cells the user changed and what they held before.
// A double click sorts on a column by its order (ascending first and then in turn) and numbers the
// rows again; the marks and the loaded values move with their rows.
class MarkedGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    MarkedGridModel(QList<MarkedGridColumn> columns, int markColumn, QObject* parent = nullptr);

    // Gives the view the columns' widths and hides the hidden ones.
    void layOut(QTableView* view) const;

    // Replaces the rows (each with one cell per column; an empty number cell and the mark cell are
    // set here), unmarked, in one reset.
    void setRows(QList<QList<MarkedGridCell>> rows);
    // Adds rows after the last one, numbered on from it, unmarked (a list read a page at a time).
    void appendRows(QList<QList<MarkedGridCell>> rows);
    void clear();

    QString cell(int row, int column) const;
    QVariant key(int row, int column) const;
    MarkedGridCell loaded(int row, int column) const;
    // Writes a cell of an editable column (its key null unless given).
    void setCell(int row, int column, const QString& text, const QVariant& key = {});
    // Writes a value that the database now holds into a cell of any column: the loaded value too,
    // so that it is no change of the user's.
    void refreshCell(int row, int column, const QString& text);
    bool isEditable(int column) const;
    int markColumn() const { return m_markColumn; }

    bool isMarked(int row) const;
    void toggleMark(int row);
    void setMarked(int row, bool marked);
    void setAllMarked(bool marked);
    QList<int> markedRows() const;

    // The row has a cell that differs from its loaded value.
    bool isChanged(int row) const;
    bool isChanged(int row, int column) const;
    QList<int> changedRows() const;
    // The row's cells take back their loaded values.
    void restoreLoaded(int row);
    bool hasChanges() const { return !changedRows().isEmpty(); }

    // Sorts by the column's order; a grid that reads its rows a page at a time reads them all first.
    void sortOn(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of an editable cell: the text (Qt::EditRole, the key emptied) or the key (Qt::UserRole).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

protected:
    // A grid whose rows come a page at a time reads every page left, before an act on the whole
    // list (a sort, marking every row).
    virtual void readAllRows() {}

private:
    struct Row {
        QList<MarkedGridCell> cells;
        QList<MarkedGridCell> loaded;
        bool marked = false;
    };
    bool hasRow(int row) const { return row >= 0 && row < m_rows.size(); }
    bool sortsOn(int column) const;
    void renumber();
    QList<Row> rowsOf(QList<QList<MarkedGridCell>> cells, int firstRow) const;

    QList<MarkedGridColumn> m_columns;
    int m_markColumn;
    QList<Row> m_rows;
    bool m_ascending = true;
};

} // namespace pelmora::widgets
