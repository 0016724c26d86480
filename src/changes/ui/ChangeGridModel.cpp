#include "changes/ui/ChangeGridModel.h"

#include "common/DateTexts.h"
#include "common/ValueText.h"
#include "db/Query.h"
#include "widgets/BusyCursor.h"
#include "widgets/ListSortKey.h"
#include "widgets/RunAction.h"
#include "widgets/Twips.h"
#include "workflow/StatusVocabulary.h"

#include <QHeaderView>
#include <QSqlRecord>
#include <QTableView>
#include <algorithm>

namespace pelmora::changes::ui {

namespace {

enum class CellKind { Text, Date, Number };

struct ColumnSpec {
    const char* header;
    const char* field; // the grid query's column; nullptr for a column the grid fills itself
    CellKind kind;
    Qt::Alignment alignment;
    int twips;
};

constexpr Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment C = Qt::AlignCenter;
constexpr Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;

const ColumnSpec kColumns[ChangeGridModel::ColumnCount] = {
    {"", nullptr, CellKind::Number, R, 400},
    {"...", nullptr, CellKind::Text, C, 250},
    {"Received Date", "receive_date", CellKind::Date, C, 1200},
    {"Batch No.", "batch_no", CellKind::Text, C, 1300},
    {"Sample ID", "sample_no", CellKind::Text, C, 1100},
    {"Sample Description", "sample_description", CellKind::Text, L, 2200},
    {"Customer's Reference", "customer_reference", CellKind::Text, L, 2200},
    {"Test Items", "test_item", CellKind::Text, L, 2200},
    {"Due Date", "due_date", CellKind::Date, C, 1200},
    {"Edited Result", nullptr, CellKind::Text, C, 1500},
    {"Edited Unit", nullptr, CellKind::Text, C, 1200},
    {"Edited LOD", nullptr, CellKind::Number, C, 1100},
    {"Edited LOQ", nullptr, CellKind::Number, C, 1100},
    {"Edited Commenced Date", nullptr, CellKind::Date, C, 2000},
    {"Edited Method", nullptr, CellKind::Text, L, 2200},
    {"Note", nullptr, CellKind::Text, L, 2200},
    {"Old Result", "result", CellKind::Text, C, 1200},
    {"Old Unit", "unit", CellKind::Text, C, 1000},
    {"Old LOD", "mdl", CellKind::Number, C, 1000},
    {"Old LOQ", "loq", CellKind::Number, C, 1000},
    {"Old U Value", "u_value", CellKind::Number, C, 1100},
    {"Old Commenced Date", "commence_date", CellKind::Date, C, 1800},
    {"Old Method", "method_detail", CellKind::Text, L, 2200},
    {"Remark", "remarks", CellKind::Text, L, 2000},
    {"Result Date", "result_date", CellKind::Date, C, 1200},
    {"Priority", "piority", CellKind::Text, L, 900},
    {"Commodity Code/Name", "com_code", CellKind::Text, L, 2000},
    {"Customer", "customer", CellKind::Text, L, 2200},
    {"Status", nullptr, CellKind::Text, C, 1300},
    {"Analyst", "analysts_staff", CellKind::Text, L, 1600},
    {"Flag", "flag", CellKind::Text, C, 0},
    {"Item ID", "item_id", CellKind::Number, C, 0},
    {"ID", "id", CellKind::Number, C, 0},
    {"Test Item ID", "test_item_id", CellKind::Number, C, 0},
    {"Method ID", "method_id", CellKind::Number, C, 0},
    {"Rec Order", "rec_order", CellKind::Text, C, 0},
};

QString cellText(const db::Query& rows, int field, CellKind kind)
{
    if (field < 0 || rows.isNull(field))
        return {};
    switch (kind) {
    case CellKind::Date: {
        const QDate date = rows.date(field);
        return date.isValid() ? common::ScreenDate(date) : rows.text(field).trimmed();
    }
    case CellKind::Number:
        return common::FormatTrimZeros(rows.text(field).trimmed());
    case CellKind::Text:
        break;
    }
    return rows.text(field).trimmed();
}

} // namespace

ChangeGridModel::ChangeGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void ChangeGridModel::layOut(QTableView* view)
{
    for (int column = 0; column < ColumnCount; ++column) {
        const int width = widgets::widthOfTwips(kColumns[column].twips, view);
        view->setColumnHidden(column, width == 0);
        if (width > 0)
            view->setColumnWidth(column, width);
    }
}

void ChangeGridModel::fillInPages(PageSource source)
{
    beginResetModel();
    m_rows.clear();
    m_pageSource = std::move(source);
    m_morePages = true;
    endResetModel();
    readPage();
}

void ChangeGridModel::readAllPages()
{
    while (m_morePages)
        readPage();
}

bool ChangeGridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_morePages;
}

void ChangeGridModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        readPage();
}

void ChangeGridModel::readPage()
{
    m_morePages = false; // an error ends the list where it stands
    const widgets::BusyCursor busy;
    widgets::RunAction(QStringLiteral("LOQ "), [&] {
        const qsizetype before = m_rows.size();
        Page page = m_pageSource(int(before));
        if (!page.rows)
            return;
        appendRows(*page.rows);
        // A page that adds nothing ends the list, whatever the source expected.
        m_morePages = page.more && m_rows.size() > before;
    });
}

void ChangeGridModel::appendRows(db::Query& rows)
{
    QList<int> fields;
    const QSqlRecord record = rows.raw().record();
    for (const ColumnSpec& spec : kColumns)
        fields.append(spec.field ? record.indexOf(QString::fromLatin1(spec.field)) : -1);
    const int status = record.indexOf(QStringLiteral("status"));
    QList<Row> added;
    while (rows.next()) {
        Row row;
        row.cells.reserve(ColumnCount);
        for (int column = 0; column < ColumnCount; ++column)
            row.cells.append(cellText(rows, fields[column], kColumns[column].kind));
        row.statusCode = rows.text(status).trimmed();
        row.cells[Status] = workflow::StatusCodeToText(row.statusCode);
        row.cells[Number] = QString::number(m_rows.size() + added.size() + 1);
        added.append(std::move(row));
    }
    if (added.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + added.size() - 1));
    m_rows.append(std::move(added));
    endInsertRows();
}

void ChangeGridModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_pageSource = {};
    m_morePages = false;
    endResetModel();
}

QString ChangeGridModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= ColumnCount)
        return {};
    return m_rows[row].cells[column];
}

QString ChangeGridModel::statusCode(int row) const
{
    return m_rows.value(row).statusCode;
}

ChangeLineRef ChangeGridModel::line(int row) const
{
    return ChangeLineRef::of(cell(row, ItemId).toLongLong(), cell(row, Flag));
}

qint64 ChangeGridModel::testItemId(int row) const
{
    return cell(row, TestItemId).toLongLong();
}

std::optional<qint64> ChangeGridModel::methodId(int row) const
{
    bool ok = false;
    const qint64 id = cell(row, MethodId).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

bool ChangeGridModel::isTicked(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows[row].ticked;
}

void ChangeGridModel::setTicked(int row, bool ticked)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].ticked == ticked)
        return;
    m_rows[row].ticked = ticked;
    const QModelIndex tick = index(row, Tick);
    emit dataChanged(tick, tick, {Qt::CheckStateRole});
}

void ChangeGridModel::toggleTick(int row)
{
    setTicked(row, !isTicked(row));
}

void ChangeGridModel::setAllTicked(bool ticked)
{
    if (ticked)
        readAllPages();
    for (int row = 0; row < m_rows.size(); ++row)
        setTicked(row, ticked);
}

QList<int> ChangeGridModel::tickedRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].ticked)
            rows.append(row);
    }
    return rows;
}

void ChangeGridModel::clearEdits(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    for (int column = EditedResult; column <= Note; ++column)
        m_rows[row].cells[column].clear();
    emit dataChanged(index(row, EditedResult), index(row, Note), {Qt::DisplayRole});
}

bool ChangeGridModel::hasEdits() const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row& row) {
        for (int column = EditedResult; column <= Note; ++column) {
            if (!row.cells[column].isEmpty())
                return true;
        }
        return false;
    });
}

QVariant ChangeGridModel::sortKey(const Row& row, int column) const
{
    const QString& text = row.cells[column];
    if (kColumns[column].kind == CellKind::Date)
        return widgets::ListSortKey::build(text, widgets::ListSortType::Date);
    bool number = false;
    const double value = text.toDouble(&number);
    return number ? QVariant(value) : QVariant(text.toLower());
}

void ChangeGridModel::sortOn(int column)
{
    readAllPages();
    if (column < 0 || column >= ColumnCount || m_rows.size() < 2)
        return;
    const bool descending = m_sortDescending;
    m_sortDescending = !m_sortDescending;
    emit layoutAboutToBeChanged();
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& left, const Row& right) {
        const QVariant a = sortKey(left, column);
        const QVariant b = sortKey(right, column);
        return descending ? widgets::ListSortKey::lessThan(b, a) : widgets::ListSortKey::lessThan(a, b);
    });
    for (int row = 0; row < m_rows.size(); ++row)
        m_rows[row].cells[Number] = QString::number(row + 1);
    emit layoutChanged();
}

int ChangeGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ChangeGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ChangeGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return column == Tick ? QVariant() : QVariant(m_rows[index.row()].cells[column]);
    case Qt::CheckStateRole:
        return column == Tick ? QVariant(m_rows[index.row()].ticked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(kColumns[column].alignment);
    default:
        return {};
    }
}

QVariant ChangeGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kColumns[section].header);
    return {};
}

Qt::ItemFlags ChangeGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isEdited(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ChangeGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size() || !isEdited(index.column()))
        return false;
    QString& cell = m_rows[index.row()].cells[index.column()];
    const QString text = value.toString();
    if (cell == text)
        return true;
    cell = text;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

} // namespace pelmora::changes::ui
