/*
 * Keeps each row twice, as it is now and as it was loaded, and tells the user's changes by
 * comparing the two. Rows given at once and rows read by the pager both pass through rowsOf(),
 * which numbers them and gives them the key their marks are held by. The marks lie outside the
 * rows, as a flag and a set of exceptions, so a sort moves rows without touching them. Edits go
 * through setCell(), which leaves the loaded copy alone. A sort reads the pages left, orders light
 * keys, then moves the rows and renumbers them.
 */
#include "widgets/MarkedGridModel.h"

#include "common/DateTexts.h"
#include "common/ValueChecks.h"
#include "widgets/ListPager.h"
#include "widgets/Twips.h"

#include <QCollator>
#include <QTableView>
#include <algorithm>
#include <optional>
#include <vector>

namespace pelmora::widgets {

MarkedGridModel::MarkedGridModel(QList<MarkedGridColumn> columns, int markColumn, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_markColumn(markColumn)
{
}

void MarkedGridModel::layOut(QTableView* view) const
{
    for (int column = 0; column < m_columns.size(); ++column) {
        // Set for every column, so that a column hidden before is shown again when it has a width.
        view->setColumnHidden(column, m_columns[column].twips == 0);
        if (m_columns[column].twips > 0)
            view->setColumnWidth(column, widthOfTwips(m_columns[column].twips, view));
    }
}

// The values follow the order of the identity fields, not of the columns. A field that no column
// shows adds no value.
QVariantList MarkedGridModel::identityOf(const QList<MarkedGridCell>& cells) const
{
    QVariantList values;
    for (const QString& field : m_identityFields) {
        for (int column = 0; column < m_columns.size(); ++column) {
            if (m_columns[column].field == field)
                values.append(cells.value(column).text);
        }
    }
    return values;
}

QList<MarkedGridModel::Row> MarkedGridModel::rowsOf(QList<QList<MarkedGridCell>> cells, int firstRow)
{
    QList<Row> rows;
    rows.reserve(cells.size());
    for (QList<MarkedGridCell>& row : cells) {
        // Short rows are filled with empty cells and long ones cut, so that the other methods may
        // index a row by any valid column.
        row.resize(m_columns.size());
        // rows holds only the rows done so far: with firstRow 50, the third row of a page finds
        // two there and becomes 53.
        if (row[0].text.isEmpty())
            row[0].text = QString::number(firstRow + rows.size() + 1);
        QString key;
        // Without identity fields each row read gets a name never used before in this model, so a
        // replaced row cannot take over an earlier row's mark.
        if (m_identityFields.isEmpty()) {
            key = QLatin1Char('#') + QString::number(++m_rowsNamed);
        } else {
            // The separator after each value keeps "1", "23" apart from "12", "3". Rows with equal
            // identity values get the same key and so share one mark.
            for (const QVariant& value : identityOf(row))
                key += value.toString() + QChar(0x1f);
        }
        // Both copies share one list until a cell is written, so an unedited row costs little more
        // than a single copy.
        rows.append({row, row, key});
    }
    return rows;
}

// Tells nobody: the callers emit the signals once their own change is complete.
void MarkedGridModel::dropMarks()
{
    m_allBut = false;
    m_markExceptions.clear();
}

void MarkedGridModel::setRows(QList<QList<MarkedGridCell>> rows)
{
    beginResetModel();
    dropMarks();
    m_rows = rowsOf(std::move(rows), 0);
    endResetModel();
    emit marksChanged();
}

// The default serves grids filled by setRows(); a grid read a page at a time must override it, or
// its pages come out empty.
QList<QList<MarkedGridCell>> MarkedGridModel::pageRows(db::Query& /*query*/)
{
    return {};
}

// Unlike setRows(), this keeps the marks: a row that comes back with the same identity is marked
// as before. Edits not yet saved are lost with the old rows.
int MarkedGridModel::replaceWithPage(db::Query& query)
{
    // The page is read before the reset begins, so the views are not left in the middle of a reset
    // while the query is read.
    QList<QList<MarkedGridCell>> read = pageRows(query);
    const int rows = int(read.size());
    beginResetModel();
    m_rows = rowsOf(std::move(read), 0);
    endResetModel();
    emit marksChanged();
    return rows;
}

int MarkedGridModel::appendPage(db::Query& query)
{
    QList<QList<MarkedGridCell>> read = pageRows(query);
    const int rows = int(read.size());
    appendRows(std::move(read));
    return rows;
}

void MarkedGridModel::setPager(ListPager* pager)
{
    m_pager = pager;
}

QString MarkedGridModel::columnField(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column].field : QString();
}

QVariant MarkedGridModel::valueAt(int row, const QString& field) const
{
    for (int column = 0; column < m_columns.size(); ++column) {
        // Columns without a field hold an empty name, so an empty field must be ruled out or it
        // would match the first of them.
        if (!field.isEmpty() && m_columns[column].field == field)
            return cell(row, column);
    }
    return {};
}

bool MarkedGridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_pager && m_pager->canFetchMore();
}

void MarkedGridModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        m_pager->fetchMore();
}

void MarkedGridModel::readAllRows()
{
    if (m_pager)
        m_pager->readRest();
}

void MarkedGridModel::appendRows(QList<QList<MarkedGridCell>> rows)
{
    // An empty page would give beginInsertRows() a last row before its first, which Qt does not
    // allow.
    if (rows.isEmpty())
        return;
    // With 50 rows present and 20 new ones, the range is 50 to 69 and the numbering goes on from
    // 51.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(rowsOf(std::move(rows), int(m_rows.size())));
    endInsertRows();
    // New rows may come marked, by m_allBut or by a known identity, so the count of marked rows
    // can change here.
    emit marksChanged();
}

void MarkedGridModel::clear()
{
    beginResetModel();
    m_rows.clear();
    dropMarks();
    endResetModel();
    emit marksChanged();
}

QString MarkedGridModel::cell(int row, int column) const
{
    return hasRow(row) ? m_rows[row].cells.value(column).text : QString();
}

QVariant MarkedGridModel::key(int row, int column) const
{
    return hasRow(row) ? m_rows[row].cells.value(column).key : QVariant();
}

MarkedGridCell MarkedGridModel::loaded(int row, int column) const
{
    return hasRow(row) ? m_rows[row].loaded.value(column) : MarkedGridCell{};
}

void MarkedGridModel::setCell(int row, int column, const QString& text, const QVariant& key)
{
    if (!hasRow(row) || !isEditable(column))
        return;
    MarkedGridCell& cell = m_rows[row].cells[column];
    // Writing the same text and key again emits nothing.
    if (cell.text == text && cell.key == key)
        return;
    // The key is replaced along with the text, so a text given without a key drops the key of the
    // entry chosen before.
    cell = {text, key};
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole, Qt::EditRole, Qt::UserRole});
}

void MarkedGridModel::refreshCell(int row, int column, const QString& text)
{
    if (!hasRow(row) || column < 0 || column >= m_columns.size())
        return;
    // The loaded value is written even when the shown cell already agrees: that is what makes a
    // saved edit stop counting as a change. The key becomes null in both copies.
    m_rows[row].loaded[column] = {text, {}};
    if (m_rows[row].cells[column] == m_rows[row].loaded[column])
        return;
    m_rows[row].cells[column] = m_rows[row].loaded[column];
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole, Qt::EditRole, Qt::UserRole});
}

bool MarkedGridModel::isEditable(int column) const
{
    return column >= 0 && column < m_columns.size() && m_columns[column].editable;
}

bool MarkedGridModel::isMarked(int row) const
{
    // An exception means "marked" while m_allBut is off and "not marked" while it is on. A row
    // whose key is listed gives false != true, marked, in the first case and true != true,
    // unmarked, in the second.
    return hasRow(row) && m_allBut != m_markExceptions.contains(m_rows[row].markKey);
}

void MarkedGridModel::toggleMark(int row)
{
    if (!hasRow(row))
        return;
    const QString& key = m_rows[row].markKey;
    // Taking the key out or putting it in flips the row under either meaning of m_allBut.
    if (!m_markExceptions.remove(key))
        m_markExceptions.insert(key, identityOf(m_rows[row].cells));
    emit dataChanged(index(row, m_markColumn), index(row, m_markColumn), {Qt::CheckStateRole});
    emit marksChanged();
}

void MarkedGridModel::setMarked(int row, bool marked)
{
    // toggleMark() only flips, so a row already in the wanted state must be left alone.
    if (isMarked(row) != marked)
        toggleMark(row);
}

void MarkedGridModel::setAllMarked(bool marked)
{
    // The old exceptions go first: under the new flag they would mean the opposite.
    dropMarks();
    m_allBut = marked;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, m_markColumn), index(int(m_rows.size()) - 1, m_markColumn), {Qt::CheckStateRole});
    emit marksChanged();
}

QList<int> MarkedGridModel::markedRows() const
{
    QList<int> marked;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (isMarked(row))
            marked.append(row);
    }
    return marked;
}

db::MarkedRows MarkedGridModel::marks() const
{
    // The flag decides how to read the list: with it on, the rows named are the ones left out.
    return {m_allBut, m_markExceptions.values()};
}

bool MarkedGridModel::isChanged(int row) const
{
    // Texts and keys both count, so a cell with the same text but another key is a change.
    return hasRow(row) && m_rows[row].cells != m_rows[row].loaded;
}

bool MarkedGridModel::isChanged(int row, int column) const
{
    return hasRow(row) && !(m_rows[row].cells.value(column) == m_rows[row].loaded.value(column));
}

QList<int> MarkedGridModel::changedRows() const
{
    QList<int> changed;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (isChanged(row))
            changed.append(row);
    }
    return changed;
}

void MarkedGridModel::restoreLoaded(int row)
{
    if (!isChanged(row))
        return;
    m_rows[row].cells = m_rows[row].loaded;
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1),
                     {Qt::DisplayRole, Qt::EditRole, Qt::UserRole});
}

// Whether a double click on the column does anything. A refused column or an empty grid leaves the
// direction as it was.
bool MarkedGridModel::sortsOn(int column) const
{
    if (column < 0 || column >= m_columns.size() || m_rows.isEmpty())
        return false;
    return column != m_markColumn || m_columns[column].order == MarkedGridOrder::Mark
           || m_columns[column].order == MarkedGridOrder::Kept;
}

void MarkedGridModel::sortOn(int column)
{
    // The pages left are read before the check and the sort; rows read afterwards would simply be
    // added at the end, out of order.
    readAllRows();
    if (!sortsOn(column))
        return;
    const bool ascending = m_ascending;
    // One direction serves all columns: after an ascending sort on column 2, the next double click
    // sorts descending, even on column 4.
    m_ascending = !m_ascending;
    const MarkedGridOrder order = m_columns[column].order;
    if (order == MarkedGridOrder::Kept)
        return;
    // Each row's date or number is read once, not at every comparison.
    struct SortKey {
        qsizetype row = 0;
        QDate date;
        std::optional<double> number;
    };
    std::vector<SortKey> keys(size_t(m_rows.size()));
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        SortKey& key = keys[size_t(row)];
        // The row's place before the sort, by which the comparison and the final move find it in
        // m_rows.
        key.row = row;
        const QString& text = m_rows[row].cells[column].text;
        if (order == MarkedGridOrder::Date)
            key.date = common::DateLiteral(text);
        else if (order == MarkedGridOrder::NumberOrText || order == MarkedGridOrder::NumberThenText)
            key.number = common::ParseNumber(text);
    }
    QCollator natural;
    // Numeric mode puts "A2" before "A10", where the platform's collation supports it.
    natural.setNumericMode(true);
    const auto less = [this, column, order, &natural](const SortKey& a, const SortKey& b) {
        const QString& x = m_rows[a.row].cells[column].text;
        const QString& y = m_rows[b.row].cells[column].text;
        switch (order) {
        case MarkedGridOrder::Mark:
            // false is less than true, which puts the unmarked rows first.
            return isMarked(int(a.row)) < isMarked(int(b.row));
        case MarkedGridOrder::Date:
            return a.date < b.date;
        case MarkedGridOrder::Natural:
            return natural.compare(x, y) < 0;
        case MarkedGridOrder::NumberOrText:
        case MarkedGridOrder::NumberThenText:
        case MarkedGridOrder::Kept:
            break;
        }
        if (a.number && b.number)
            return *a.number < *b.number;
        if (order == MarkedGridOrder::NumberOrText)
            return x < y;
        // Just one of the two is a number here, and it goes first: "12" before "abc".
        if (a.number || b.number)
            return a.number.has_value();
        return x.compare(y, Qt::CaseInsensitive) < 0;
    };
    // Descending order swaps the arguments instead of negating the result, since !less would call
    // equal rows less than each other. The stable sort thus keeps equal rows in their present
    // order in both directions.
    if (ascending)
        std::stable_sort(keys.begin(), keys.end(), less);
    else
        std::stable_sort(keys.begin(), keys.end(), [&less](const SortKey& a, const SortKey& b) { return less(b, a); });
    // The comparison reads m_rows, so the rows are moved only now, when the keys stand in their
    // final order.
    emit layoutAboutToBeChanged();
    QList<Row> sorted;
    sorted.reserve(m_rows.size());
    for (const SortKey& key : keys)
        sorted.append(std::move(m_rows[key.row]));
    m_rows = std::move(sorted);
    // Numbered before layoutChanged, so that the views read the new numbers when they refresh.
    renumber();
    emit layoutChanged();
}

// The new number goes into the loaded copy as well; otherwise every row moved by a sort would
// count as changed by the user.
void MarkedGridModel::renumber()
{
    for (int row = 0; row < m_rows.size(); ++row) {
        const QString number = QString::number(row + 1);
        Row& numbered = m_rows[row];
        if (numbered.cells[0].text == number)
            continue;
        // A row as loaded shares its cells with its loaded values: they are copied once, not twice.
        const bool asLoaded = numbered.cells == numbered.loaded;
        // Whether the row was as loaded had to be settled before this write, which makes the two
        // copies differ.
        numbered.cells[0].text = number;
        if (asLoaded)
            numbered.loaded = numbered.cells;
        else
            numbered.loaded[0].text = number;
    }
}

int MarkedGridModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MarkedGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant MarkedGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !hasRow(index.row()) || index.column() >= m_columns.size())
        return {};
    const int column = index.column();
    const MarkedGridCell& cell = m_rows[index.row()].cells[column];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The mark column gives no text, only its check state.
        return column == m_markColumn ? QVariant() : QVariant(cell.text);
    case Qt::UserRole:
        return cell.key;
    case Qt::CheckStateRole:
        return column == m_markColumn ? QVariant(isMarked(index.row()) ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return m_columns[column].alignment == Qt::Alignment{} ? QVariant() : QVariant(int(m_columns[column].alignment));
    default:
        return {};
    }
}

QVariant MarkedGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// The mark column is not made checkable by the user through the view: its marks change through
// toggleMark(), setMarked() and setAllMarked().
Qt::ItemFlags MarkedGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && isEditable(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool MarkedGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !hasRow(index.row()) || !isEditable(index.column()))
        return false;
    // The text must be written before the key: an edit of the text empties the key, while writing
    // the key keeps the text.
    if (role == Qt::EditRole)
        setCell(index.row(), index.column(), value.toString());
    else if (role == Qt::UserRole)
        setCell(index.row(), index.column(), cell(index.row(), index.column()), value);
    else
        return false;
    return true;
}

} // namespace pelmora::widgets
