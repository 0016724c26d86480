#pragma once

#include "db/PagedList.h"
#include "widgets/PagedRows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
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
// (none: the view's default); an editable column takes the grid's cell editors. A grid read a page
// at a time names the field of the rows that a column shows (the pager asks the last row's key
// values and the rows' identities by their fields).
struct MarkedGridColumn {
    QString header{};
    int twips = 0;
    Qt::Alignment alignment{};
    bool editable = false;
    MarkedGridOrder order = MarkedGridOrder::NumberOrText;
    QString field{};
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
//
// A grid too long to read at once is read a page at a time by a ListPager over a db::PagedList
// (the pager hands it pages, pageRows() turns a page into cells): a sort first reads every page
// left. Its marks are held by the identity of its rows, so that they survive a sort, the next page
// and a refresh, and setAllMarked(true) marks the whole result, read or not: the rows read later
// come marked, and marks() tells "every row but these". An action that writes into the marked
// rows' cells reads the pages left first (readAllRows).
class MarkedGridModel : public QAbstractTableModel, public PagedRows {
    Q_OBJECT
public:
    MarkedGridModel(QList<MarkedGridColumn> columns, int markColumn, QObject* parent = nullptr);

    // Gives the view the columns' widths and hides the hidden ones.
    void layOut(QTableView* view) const;

    // Replaces the rows (each with one cell per column; an empty number cell and the mark cell are
    // set here), unmarked, in one reset.
    void setRows(QList<QList<MarkedGridCell>> rows);
    // Adds rows after the last one, numbered on from it; the marks stay (of rows held by identity:
    // a row comes marked when every row was marked).
    void appendRows(QList<QList<MarkedGridCell>> rows);
    void clear() override;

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
    // Marks every row of the list, read or not, or none.
    void setAllMarked(bool marked);
    // The marked rows among those read.
    QList<int> markedRows() const;
    // The marked rows by their identities: those named, or every row but those named.
    db::MarkedRows marks() const;
    // Reads every page left of a grid read a page at a time.
    void readAllRows();

    // The row has a cell that differs from its loaded value.
    bool isChanged(int row) const;
    bool isChanged(int row, int column) const;
    QList<int> changedRows() const;
    // The row's cells take back their loaded values.
    void restoreLoaded(int row);
    bool hasChanges() const { return !changedRows().isEmpty(); }

    // Sorts by the column's order; a grid that reads its rows a page at a time reads them all first.
    void sortOn(int column);

    // For the grid's ListPager.
    void setPager(ListPager* pager) override;
    void setIdentityFields(const QStringList& fields) override { m_identityFields = fields; }
    int replaceWithPage(db::Query& query) override;
    int appendPage(db::Query& query) override;
    QString columnField(int column) const override;
    int totalRows() const override { return rowCount(); }
    // The text of a row's cell in the column of the field (a column that shows no field: null).
    QVariant valueAt(int row, const QString& field) const override;
    bool allChecked() const override { return m_allBut && m_markExceptions.isEmpty(); }
    int checkedCount() const override { return int(markedRows().size()); }
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of an editable cell: the text (Qt::EditRole, the key emptied) or the key (Qt::UserRole).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A row's mark changed (by the user or by setMarked/setAllMarked).
    void marksChanged();

protected:
    // The cells of the rows of a page (a grid read a page at a time gives them; one cell per column).
    virtual QList<QList<MarkedGridCell>> pageRows(db::Query& query);

private:
    struct Row {
        QList<MarkedGridCell> cells;
        QList<MarkedGridCell> loaded;
        QString markKey; // the row's identity among the marks
    };
    bool hasRow(int row) const { return row >= 0 && row < m_rows.size(); }
    bool sortsOn(int column) const;
    void renumber();
    QList<Row> rowsOf(QList<QList<MarkedGridCell>> cells, int firstRow);
    // The values of a row's identity fields (no identity: none).
    QVariantList identityOf(const QList<MarkedGridCell>& cells) const;
    void dropMarks();

    QList<MarkedGridColumn> m_columns;
    int m_markColumn;
    QList<Row> m_rows;
    bool m_ascending = true;
    // The marks: the rows named in m_markExceptions (by markKey, with their identity values), or
    // with m_allBut every row but those. A grid without identity fields names each row by a
    // number of its own.
    QStringList m_identityFields;
    bool m_allBut = false;
    QHash<QString, QVariantList> m_markExceptions;
    qint64 m_rowsNamed = 0;
    QPointer<ListPager> m_pager;
};

} // namespace pelmora::widgets
