/*
 * Presents booking lines as a flat, read-only table of four columns. The caller supplies the
 * column headers, widths and alignments at construction and the rows through setLines, which
 * replaces them all at once; showIn attaches the model to a tree view set up to look like a plain
 * list. Cell requests go through lineAt, which screens the index before a row is read.
 */
#include "booking/ui/BookingLinesModel.h"

#include "widgets/Twips.h"

#include <QBrush>
#include <QHeaderView>
#include <QTreeView>

namespace pelmora::booking::ui {

namespace {

// The values index the column list given to the constructor, so that list has to come in this
// order: date, batch, sample, booker.
enum ColumnIndex { DateColumn, BatchColumn, SampleColumn, BookerColumn };

} // namespace

BookingLinesModel::BookingLinesModel(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
    Q_ASSERT(m_columns.size() == 4);
}

void BookingLinesModel::showIn(QTreeView* view)
{
    // The model is set first because the header has no sections to resize until it knows the
    // columns.
    view->setModel(this);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With sorting off and the header not clickable, rows stay in the order in which setLines
    // received them.
    view->setSortingEnabled(false);
    view->header()->setSectionsClickable(false);
    for (int column = 0; column < m_columns.size(); ++column)
        view->header()->resizeSection(column, widgets::widthOfTwips(m_columns[column].twips, view));
}

void BookingLinesModel::setLines(QList<BookingLine> lines)
{
    // The reset makes the view drop its indexes, selection included; pointers from lineAt are void
    // after it as well.
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

// Gives null for an invalid index, one of another model, or a row past the end, so callers can
// pass a view's current index unchecked. The pointer holds until the next setLines.
const BookingLine* BookingLinesModel::lineAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() >= m_lines.size())
        return nullptr;
    return &m_lines[index.row()];
}

int BookingLinesModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children; returning the full count there would
    // make the tree nest the table under each row.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int BookingLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString BookingLinesModel::text(const BookingLine& line, int column) const
{
    switch (column) {
    case DateColumn:
        return line.dateShown;
    case BatchColumn:
        return line.batchShown;
    case SampleColumn:
        // A batch booking has no sample number and shows an empty cell.
        return line.booking.number.sampleNo.value_or(QString());
    case BookerColumn:
        return line.booking.staffName;
    default:
        return {};
    }
}

QVariant BookingLinesModel::data(const QModelIndex& index, int role) const
{
    const BookingLine* line = lineAt(index);
    if (!line)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(*line, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[index.column()].alignment);
    case Qt::ForegroundRole:
        // Only the batch cell turns red, and only on a line flagged for it; elsewhere the empty
        // result leaves the view's own colour.
        if (index.column() == BatchColumn && line->batchInRed)
            return QBrush(QColor(255, 0, 0));
        return {};
    default:
        return {};
    }
}

QVariant BookingLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[section].alignment);
    return {};
}

} // namespace pelmora::booking::ui
