/*
 * Holds the rows of a query result and serves them to Qt's views, with check marks and sort keys
 * beside them. A fill reads the layout of the result, then its rows into a spare store, and swaps
 * that in only when the read has succeeded. m_rowCount counts the rows read and m_shownRows those
 * announced to the views; the second does not exceed the first, and the gap is closed by fetchMore
 * or showAllRows. With a pager set, sorting and fetching are passed on to it, and rows arrive
 * through replaceWithPage and appendPage instead of refill.
 */
#include "widgets/QueryTableModel.h"

#include "common/DateTexts.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "widgets/ListPager.h"
#include "widgets/ListSortProxy.h"
#include "widgets/ListViewSorter.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTableView>
#include <QTreeView>

namespace pelmora::widgets {

namespace {

// Rows handed to the view at a time.
constexpr int kPageRows = 2000;

// The sort type matters only for a date with a time: 14:30 on some day reads "14:30" in a Time
// column and as the date alone in any other.
QString defaultText(const QVariant& value, ListSortType type)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return common::ScreenDate(value.toDate());
    case QMetaType::QDateTime:
        return type == ListSortType::Time ? value.toDateTime().toString(QStringLiteral("HH:mm"))
                                          : common::ScreenDate(value.toDateTime().date());
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm"));
    default:
        return value.toString();
    }
}

} // namespace

QueryTableModel::QueryTableModel(QList<QueryColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

namespace {

void prepareList(QTreeView* view)
{
    view->setUniformRowHeights(true);
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
}

} // namespace

// The pager must be set before this call, because the choice between a direct model and a proxy is
// made here once. A paged list returns nullptr, so callers must test the result before using it.
ListSortProxy* QueryTableModel::showIn(QTreeView* view, ListViewSorter& sorter)
{
    if (m_pager) {
        view->setModel(this);
        prepareList(view);
        applyWidths(view->header());
        sorter.SetUp(view);
        return nullptr;
    }
    showAllRows();
    auto* proxy = new ListSortProxy(view);
    proxy->setSourceModel(this);
    view->setModel(proxy);
    prepareList(view);
    // Comes after setModel: the header has no sections to size until the view has a model with
    // columns.
    applyWidths(view->header());
    sorter.SetUp(view);
    return proxy;
}

void QueryTableModel::showUnsortedIn(QTreeView* view)
{
    // Takes effect at the next refill; rows already handed over stay shown.
    m_allRowsAtOnce = false;
    view->setSortingEnabled(false);
    view->setModel(this);
    prepareList(view);
    applyWidths(view->header());
}

ListSortProxy* QueryTableModel::showIn(QTableView* view, ListViewSorter& sorter)
{
    ListSortProxy* proxy = nullptr;
    if (m_pager) {
        view->setModel(this);
    } else {
        showAllRows();
        proxy = new ListSortProxy(view);
        proxy->setSourceModel(this);
        view->setModel(proxy);
    }
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    applyWidths(view->horizontalHeader());
    sorter.SetUp(view);
    return proxy;
}

void QueryTableModel::showAllRows()
{
    m_allRowsAtOnce = true;
    // Nothing is left to announce, and an insert whose last row lies before its first is not a
    // valid range for beginInsertRows.
    if (m_shownRows == m_rowCount)
        return;
    // With 5000 rows read and 2000 shown, this announces rows 2000 to 4999.
    beginInsertRows({}, m_shownRows, m_rowCount - 1);
    m_shownRows = m_rowCount;
    endInsertRows();
}

void QueryTableModel::applyWidths(QHeaderView* header) const
{
    for (int column = 0; column < m_columns.size(); ++column) {
        header->resizeSection(column, m_columns[column].width);
        header->setSectionHidden(column, m_columns[column].width == 0);
    }
}

// The layout of the last result is kept, so resultFields() still names its columns after the rows
// are gone.
void QueryTableModel::clear()
{
    beginResetModel();
    m_rows = {};
    m_spareRows = {};
    dropMarks();
    m_rowCount = 0;
    m_shownRows = 0;
    m_sortKeys.clear();
    endResetModel();
    emit checkedChanged();
}

// Works on local lists and assigns the members only at the end, so a missing column throws before
// anything has changed.
void QueryTableModel::readLayout(const QSqlRecord& record)
{
    QStringList fields;
    for (int i = 0; i < record.count(); ++i)
        fields.append(record.fieldName(i));
    QList<int> columnField;
    QList<ListSortType> fieldType(fields.size(), ListSortType::Plain);
    for (const QueryColumn& column : std::as_const(m_columns)) {
        if (column.rowNumber || column.field.isEmpty()) {
            columnField.append(-1);
            continue;
        }
        const int index = fields.indexOf(column.field);
        if (index < 0)
            throw db::DbError(QStringLiteral("read column %1").arg(column.field),
                              QStringLiteral("no such column in the result"));
        columnField.append(index);
        // When two shown columns take the same field, the later one decides how its values are
        // read.
        fieldType[index] = column.sort;
    }
    const int idIndex = m_idField.isEmpty() ? -1 : fields.indexOf(m_idField);
    if (!m_idField.isEmpty() && idIndex < 0)
        throw db::DbError(QStringLiteral("read column %1").arg(m_idField),
                          QStringLiteral("no such column in the result"));
    m_fields = fields;
    m_columnField = columnField;
    m_fieldType = fieldType;
    m_idIndex = idIndex;
}

// The layout has to be set before the rows are read, since append takes the field types from it;
// that is why a failed read must put the old one back. Until replaceRows is called, m_rows still
// holds the previous rows.
int QueryTableModel::readFresh(db::Query& query)
{
    // The layout stays as it was when the result cannot be read.
    const auto layout = std::tuple(m_fields, m_columnField, m_fieldType, m_idIndex);
    try {
        readLayout(query.raw().record());
        m_spareRows.reset(m_fields.size());
        m_spareRows.append(query, m_fieldType);
        return m_spareRows.rows();
    } catch (...) {
        std::tie(m_fields, m_columnField, m_fieldType, m_idIndex) = layout;
        throw;
    }
}

void QueryTableModel::replaceRows(int shownRows)
{
    std::swap(m_rows, m_spareRows);
    // The rows replaced give up their values, not their memory.
    m_spareRows.reset(m_fields.size());
    m_rowCount = m_rows.rows();
    m_shownRows = shownRows;
    // One empty list for each shown column makes sortKeyAt build afresh. It compares only sizes,
    // so without this a new result with as many rows as the last would be sorted by the old keys.
    m_sortKeys.assign(std::size_t(m_columns.size()), {});
}

void QueryTableModel::dropMarks()
{
    m_allBut = false;
    m_markExceptions.clear();
}

void QueryTableModel::refill(db::Query& query)
{
    beginResetModel();
    // The rows stay as they were when the result cannot be read.
    const auto keepRows = qScopeGuard([this] { endResetModel(); });
    const int rows = readFresh(query);
    // For an unsorted list of 5000 rows the view gets 2000 now and the rest through fetchMore; a
    // list of 300 is shown whole.
    replaceRows(m_allRowsAtOnce ? rows : std::min(rows, kPageRows));
    dropMarks();
    emit checkedChanged();
}

// The read comes before the reset, so a query that fails sends no signal to the views. Marks are
// left alone, which is only meaningful when they are held by identity fields and not by row
// number.
int QueryTableModel::replaceWithPage(db::Query& query)
{
    // The rows shown stay until the page has been read whole.
    const int rows = readFresh(query);
    beginResetModel();
    replaceRows(rows);
    endResetModel();
    return rows;
}

int QueryTableModel::appendPage(db::Query& query)
{
    // Only the first page sets the layout; later pages must bring the same columns in the same
    // order.
    if (m_rowCount == 0) {
        readLayout(query.raw().record());
        m_rows.reset(m_fields.size());
    }
    m_rows.append(query, m_fieldType);
    const int rows = m_rows.rows();
    // With 200 rows held and a page of 100, rows 200 to 299 are announced and 100 is returned. An
    // empty page sends no signal and returns 0.
    if (rows > m_rowCount) {
        beginInsertRows({}, m_rowCount, rows - 1);
        const int added = rows - m_rowCount;
        m_rowCount = rows;
        m_shownRows = rows;
        endInsertRows();
        return added;
    }
    return 0;
}

// The pager is not owned. The QPointer turns null when it is destroyed, and the model then acts as
// a list without one.
void QueryTableModel::setPager(ListPager* pager)
{
    m_pager = pager;
}

QString QueryTableModel::columnField(int column) const
{
    return column >= 0 && column < m_columns.size() && !m_columns[column].rowNumber ? m_columns[column].field
                                                                                    : QString();
}

void QueryTableModel::sort(int column, Qt::SortOrder order)
{
    if (m_pager)
        m_pager->sort(column, order);
}

int QueryTableModel::rowOf(const QModelIndex& index) const
{
    QModelIndex source = index;
    // Each turn peels off one proxy, so a stack of them works too. An index that ends in some
    // other model gives -1.
    while (source.isValid() && source.model() != this) {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model());
        if (!proxy)
            return -1;
        source = proxy->mapToSource(source);
    }
    return source.isValid() ? source.row() : -1;
}

std::optional<qint64> QueryTableModel::idAt(int row) const
{
    if (row < 0 || row >= m_rowCount || m_idIndex < 0 || cell(row, m_idIndex).isNull())
        return std::nullopt;
    return cell(row, m_idIndex).toLongLong();
}

QVariant QueryTableModel::valueAt(int row, const QString& field) const
{
    const int index = m_fields.indexOf(field);
    if (row < 0 || row >= m_rowCount || index < 0)
        return {};
    return cell(row, index);
}

// Searches from the top and returns the first match; rows whose id is NULL never match.
int QueryTableModel::rowOfId(qint64 id) const
{
    for (int row = 0; row < m_rowCount; ++row) {
        if (idAt(row) == id)
            return row;
    }
    return -1;
}

// The separator keeps neighbouring values apart: "a", "bc" and "ab", "c" would otherwise give the
// same key. Rows that agree in every identity field share one mark.
QString QueryTableModel::markKey(int row) const
{
    if (m_identityFields.isEmpty())
        return QString::number(row);
    QStringList values;
    for (const QString& field : m_identityFields)
        values << valueAt(row, field).toString();
    return values.join(QChar(0x1f));
}

// With m_allBut off, a row named in the exceptions is marked; with it on, such a row is the one
// left unmarked.
bool QueryTableModel::isChecked(int row) const
{
    return row >= 0 && row < m_rowCount && m_allBut != m_markExceptions.contains(markKey(row));
}

void QueryTableModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= m_rowCount || isChecked(row) == checked)
        return;
    const QString key = markKey(row);
    // The early return leaves only real changes, and a change flips membership whichever way
    // m_allBut stands: unchecking a row after "mark all" adds it to the exceptions, checking it
    // again removes it.
    if (m_markExceptions.contains(key)) {
        m_markExceptions.remove(key);
    } else {
        QVariantList identity;
        for (const QString& field : m_identityFields)
            identity << valueAt(row, field);
        m_markExceptions.insert(key, identity);
    }
    // Rows read but not yet shown can be marked too, but have no valid index to report.
    if (row < m_shownRows)
        emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
    emit checkedChanged();
}

// Flips one flag instead of visiting rows, so rows that arrive in later pages are covered as well.
void QueryTableModel::setAllChecked(bool checked)
{
    m_allBut = checked;
    m_markExceptions.clear();
    if (m_shownRows > 0)
        emit dataChanged(index(0, 0), index(m_shownRows - 1, 0), {Qt::CheckStateRole});
    emit checkedChanged();
}

// The named rows come in no particular order, being the values of a hash. Their identities are
// taken when a row is marked, so the identity fields must be set before the first mark.
db::MarkedRows QueryTableModel::marks() const
{
    return {m_allBut, m_markExceptions.values()};
}

QList<qint64> QueryTableModel::checkedIds() const
{
    QList<qint64> ids;
    for (int row = 0; row < m_rowCount; ++row) {
        // A marked row with a NULL id, or a list without an id field, adds nothing here, so the
        // list can be shorter than checkedCount().
        if (isChecked(row)) {
            if (const std::optional<qint64> id = idAt(row))
                ids.append(*id);
        }
    }
    return ids;
}

int QueryTableModel::checkedCount() const
{
    int checked = 0;
    for (int row = 0; row < m_rowCount; ++row)
        checked += isChecked(row) ? 1 : 0;
    return checked;
}

QModelIndex QueryTableModel::index(int row, int column, const QModelIndex& parent) const
{
    // The limit is the rows shown, not the rows read, so that no index exists for a row the views
    // have not been told about.
    if (parent.isValid() || row < 0 || row >= m_shownRows || column < 0 || column >= m_columns.size())
        return {};
    return createIndex(row, column);
}

int QueryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shownRows;
}

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString QueryTableModel::cellText(int row, int column) const
{
    const QueryColumn& declared = m_columns[column];
    if (declared.rowNumber)
        return QString::number(row + 1);
    // A column without a field has no text of its own here; a subclass supplies it by overriding
    // this method.
    if (m_columnField[column] < 0)
        return {};
    const QVariant& value = cell(row, m_columnField[column]);
    return declared.format ? declared.format(value) : defaultText(value, declared.sort);
}

// The first request for a column builds the keys of all its rows, and later ones are plain
// lookups, as a sort asks for them at every comparison. The reference holds only until the next
// fill or clear.
const QVariant& QueryTableModel::sortKeyAt(int row, int column) const
{
    std::vector<QVariant>& keys = m_sortKeys[std::size_t(column)];
    if (keys.size() != std::size_t(m_rowCount)) {
        keys.resize(std::size_t(m_rowCount));
        const QueryColumn& declared = m_columns[column];
        const int field = m_columnField[column];
        // A lasting null value, so that the reference below can bind to it for a column without a
        // field.
        static const QVariant computed;
        for (int keyRow = 0; keyRow < m_rowCount; ++keyRow) {
            if (declared.rowNumber) {
                keys[std::size_t(keyRow)] = ListSortKey::build(cellText(keyRow, column), declared.sort);
                continue;
            }
            // Typed values sort by themselves; texts (and formatted or computed values) by what
            // they show.
            const QVariant& value = field < 0 ? computed : cell(keyRow, field);
            // A date without a format sorts as a date. With a format, or when the value is a
            // string, the key is built from cellText, which is virtual, so a subclass's computed
            // text is sorted as it reads.
            const bool typedValue = field >= 0 && value.typeId() != QMetaType::QString && !declared.format;
            keys[std::size_t(keyRow)] =
                ListSortKey::build(typedValue ? value : QVariant(cellText(keyRow, column)), declared.sort);
        }
    }
    return keys[std::size_t(row)];
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shownRows || index.column() >= m_columns.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[index.column()].alignment);
    case Qt::CheckStateRole:
        // Only the first column answers this role, and only in a checkable list; a valid value
        // here is what makes a view draw the box.
        if (m_checkable && index.column() == 0)
            return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_columns[section].header;
    case ListSortTypeRole:
        return int(m_columns[section].sort);
    case ListRowNumberRole:
        return m_columns[section].rowNumber;
    default:
        return {};
    }
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_checkable && index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool QueryTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // An invalid index has column -1 and is refused here as well. The signals are sent by
    // setChecked, which stays silent when the mark does not change.
    if (role != Qt::CheckStateRole || !m_checkable || index.column() != 0 || index.row() >= m_shownRows)
        return false;
    setChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

// With a pager only the pager knows whether the database has more; otherwise there is more while
// rows already read are still held back.
bool QueryTableModel::canFetchMore(const QModelIndex& parent) const
{
    if (parent.isValid())
        return false;
    return m_pager ? m_pager->canFetchMore() : m_shownRows < m_rowCount;
}

void QueryTableModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    if (m_pager) {
        m_pager->fetchMore();
        return;
    }
    // 4500 rows go out as 2000, then 4000, then 4500 shown. The canFetchMore test above ensures
    // that at least one row is added, so the announced range is never empty.
    const int next = std::min(m_rowCount, m_shownRows + kPageRows);
    beginInsertRows({}, m_shownRows, next - 1);
    m_shownRows = next;
    endInsertRows();
}

} // namespace pelmora::widgets
