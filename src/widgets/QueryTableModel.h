#pragma once

#include "db/PagedList.h"
#include "db/Query.h"
#include "widgets/ListColumns.h"
#include "widgets/ListSortKey.h"
#include "widgets/PagedRows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QHeaderView;
class QSqlRecord;
class QTableView;
class QTreeView;

namespace pelmora::widgets {

class ListPager;
class ListSortProxy;
class ListViewSorter;

// One column of a list: the result column it shows, its header, width, alignment, how its
// values read on screen and how it sorts.
struct QueryColumn {
    QString field; // the column of the query's result; empty for a column that a subclass computes
    QString header;
    int width = 100; // 0: hidden, though the row still holds the value
    // Shows the row's place in the list, 1..n in the order shown (numbered again after every sort),
    // instead of a result column; a sort by it compares those numbers by the column's sort type.
    bool rowNumber = false;
    ListSortType sort = ListSortType::Plain;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The text of a value; by default dates show dd-mm-yyyy, times hh:mm, and NULL is empty.
    std::function<QString(const QVariant&)> format = {};
};

// A read-only list filled from one query: rows are read whole when the list is filled. A sorted
// list (showIn) hands them all to its sorting proxy at once, which puts them in the order the user
// chose with one sort; an unsorted list (showUnsortedIn) hands them to the view in pages, so that a
// list of 50,000 rows opens without a pause. Values keep their types (numbers, dates) for sorting
// and for idAt()/valueAt(); a column declared Date reads dates from either engine. Sort keys are
// built once per column, when it is first sorted.
//
//     model = new QueryTableModel({
//         {.field = "batch_no", .header = "Batch No.", .width = 90},
//         {.field = "receive_date", .header = "Receive Date", .width = 90, .sort = ListSortType::Date},
//         {.field = "amount", .header = "Amount", .sort = ListSortType::Decimal, .alignment = Qt::AlignRight},
//     }, this);
//     model->setIdField("id");            // a result column that need not be shown
//     model->setCheckable(true);          // a check box in the first column
//     model->showIn(lstJobs, sorter);     // sort proxy, widths, header sorting by click
//     db::Query q(db, "SELECT id, batch_no, receive_date, amount FROM sample_regis WHERE status = :s");
//     q.bind(":s", "SE").exec();
//     model->refill(q);
//     ... model->checkedIds(), model->idAt(lstJobs->currentIndex())
//
// A list too long to read whole (the monitoring list over years of work) is read a page at a time
// by a ListPager over a db::PagedList: the list then shows without a sorting proxy, the view asks
// the pager for the next page as it scrolls to its end, and a header click (its sorter's sort) has
// the pager read the first page in the new order from the database (see ListPager.h). Its marks are
// held by the identity of its rows (setIdentityFields, which the pager takes from the reader), so
// that they survive a sort, the next page and a refresh, and "all marked" means the whole result,
// read or not (marks()).
//
// A list whose cells read several result columns (a status word, a mark after a date) subclasses
// the model: it declares those columns without a field, or over the field they sort by, and
// computes their text in cellText(); sorting reads the same text (or the field's typed value when
// the column has a field and no format), and data() can be overridden for colours and fonts.
class QueryTableModel : public QAbstractTableModel, public ListSortKeySource, public PagedRows {
    Q_OBJECT
public:
    explicit QueryTableModel(QList<QueryColumn> columns, QObject* parent = nullptr);

    // The result column that identifies a row (idAt, checkedIds).
    void setIdField(const QString& field) { m_idField = field; }
    // A check box in the first column of every row.
    void setCheckable(bool checkable) { m_checkable = checkable; }

    // The fields that identify a row: its marks are held by their values. Without them a mark
    // belongs to the row's place, and a refill clears it.
    void setIdentityFields(const QStringList& fields) override { m_identityFields = fields; }

    // Puts the list into a tree or table view through a sorting proxy (a paged list: directly), sets the column widths
    // and binds the sorter to the view's header. Returns the proxy.
    ListSortProxy* showIn(QTreeView* view, ListViewSorter& sorter);
    ListSortProxy* showIn(QTableView* view, ListViewSorter& sorter);
    // Puts the list into a tree view that keeps the order of the query: its headers do not sort.
    void showUnsortedIn(QTreeView* view);

    // Replaces the rows with those of an executed query (read to its end). Check marks are cleared.
    void refill(db::Query& query);
    void clear() override;

    // For the list's ListPager: the rows of a page read whole in place of those shown (one reset;
    // the rows shown stay when the result cannot be read), or after them; each returns the rows
    // it read. The marks stay.
    int replaceWithPage(db::Query& query) override;
    int appendPage(db::Query& query) override;
    // The result field that a shown column takes; empty for a row number or a computed column.
    QString columnField(int column) const override;

    // Every row read, also those not yet handed to the view (of a paged list: the pages read).
    int totalRows() const override { return m_rowCount; }
    // The row of this model behind an index of this model or of a proxy over it; -1 for none.
    int rowOf(const QModelIndex& index) const;
    std::optional<qint64> idAt(int row) const;
    std::optional<qint64> idAt(const QModelIndex& index) const { return idAt(rowOf(index)); }
    // The columns of the rows read, shown or not.
    const QStringList& resultFields() const { return m_fields; }
    // The value of any result column of a row, shown or not (a NULL is an invalid QVariant).
    QVariant valueAt(int row, const QString& field) const override;
    // The row whose id is given, or -1.
    int rowOfId(qint64 id) const;

    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    // Marks every row of the list, read or not, or none.
    void setAllChecked(bool checked);
    // Whether every row of the list is marked by setAllChecked(true), none taken off since.
    bool allChecked() const override { return m_allBut && m_markExceptions.isEmpty(); }
    // The marked rows by their identities: those named, or every row but those named.
    db::MarkedRows marks() const;
    // The ids of the checked rows among those read, in the order of the rows as read.
    QList<qint64> checkedIds() const;
    // The checked rows among those read.
    int checkedCount() const override;

    // Without asking the counts through virtual calls: a sort asks for two indexes at every
    // comparison of two rows.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    const QVariant& sortKeyAt(int row, int column) const override;
    void fetchMore(const QModelIndex& parent) override;
    // A paged list reads its first page in the new order; any other list is sorted by its proxy.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The pager that reads the list's pages (set by its constructor); none: the list is filled whole.
    void setPager(ListPager* pager) override;

signals:
    // A row's check mark changed (by the user or by setChecked/setAllChecked).
    void checkedChanged();

protected:
    // The text of a shown cell: by default the column's format of its field's value. A subclass
    // computes its own columns here (and may call this one for the others).
    virtual QString cellText(int row, int column) const;
    // The position of a result column in the rows read last (-1 when the result has none), and a
    // row's value by that position: for subclasses that read a column for every row.
    int fieldIndex(const QString& field) const { return int(m_fields.indexOf(field)); }
    const QVariant& fieldValue(int row, int fieldIndex) const { return cell(row, fieldIndex); }

private:
    const QVariant& cell(int row, int field) const { return m_rows.at(row, field); }
    void applyWidths(QHeaderView* header) const;
    // From now on every row is shown at once (see m_allRowsAtOnce), also those already read.
    void showAllRows();
    // Reads the result's columns: which field each shown column and the id take, and how they read.
    void readLayout(const QSqlRecord& record);
    // The text that holds a row's identity among the marks.
    QString markKey(int row) const;
    // Reads a whole result with its layout into the spare rows; returns their count. The layout
    // stays when the result cannot be read.
    int readFresh(db::Query& query);
    // Puts the spare rows in place of those of the list (no model signals: the caller's reset).
    void replaceRows(int shownRows);
    // Unmarks every row (no model signals).
    void dropMarks();

    QList<QueryColumn> m_columns;
    QStringList m_fields;            // every column of the last result
    QList<int> m_columnField;        // for each shown column, its index in m_fields (-1: missing)
    QList<ListSortType> m_fieldType; // how each result column reads (by the column that shows it)
    QString m_idField;
    int m_idIndex = -1;
    bool m_checkable = false;
    ListColumns m_rows;
    // The rows of a fill being read: they take the place of m_rows once read whole, and the rows
    // they replace keep their memory here for the next fill (fresh memory is paid for page by
    // page as the rows are written).
    ListColumns m_spareRows;
    // The marks: the rows named in m_markExceptions (by markKey, with their identity values), or
    // with m_allBut every row but those.
    QStringList m_identityFields;
    bool m_allBut = false;
    QHash<QString, QVariantList> m_markExceptions;
    int m_rowCount = 0;
    int m_shownRows = 0;
    // Behind a sorting proxy every row is handed over at the fill: the proxy must order all of them
    // before it shows the first, and rows handed over later would each be sorted in on their own.
    bool m_allRowsAtOnce = false;
    mutable std::vector<std::vector<QVariant>> m_sortKeys; // per column, built when first sorted
    QPointer<ListPager> m_pager;
};

} // namespace pelmora::widgets
