#include "tasks/ui/TaskGridModel.h"

#include "common/DateTexts.h"
#include "common/ValueChecks.h"
#include "db/Query.h"
#include "tasks/ResultRules.h"
#include "tasks/TaskCellTexts.h"
#include "widgets/Twips.h"
#include "workflow/IsoMarkTexts.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace pelmora::tasks::ui {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kDefault = {};

struct GridColumn {
    const char* header;
    int twips;            // 0: hidden; -1: the grid's default width
    Qt::Alignment alignment;
};

// The grid's columns in index order (TaskGridModel::Column).
const GridColumn kColumns[TaskGridModel::ColumnCount] = {
    {"", 400, kRight}, {"...", 250, kDefault}, {"Reception Note", 2000, kLeft}, {"Receive Date", 1300, kDefault},
    {"Batch No.", 1050, kDefault}, {"Sample ID", 800, kLeft}, {"Sample Description", 1500, kDefault},
    {"Customer Ref.", 1300, kLeft}, {"Due Date", 1000, kCentre}, {"Item", 1700, kDefault}, {"Method", 1500, kDefault},
    {"Detection", 800, kCentre}, {"MRL", 800, kCentre}, {"ISO", 1000, kCentre}, {"MRL Value", 800, kCentre},
    {"HQ LOQ", 800, kCentre}, {"MRL Unit", 1200, kDefault}, {"Detection Num", 800, kCentre}, {"1/2 MRL", 0, kCentre},
    {"TMP Detection", 0, kCentre}, {"Result", 1100, kCentre}, {"Unit", 1100, kCentre}, {"Result Date", 1000, kDefault},
    {"Commenced Date", 1400, kCentre}, {"LOD", 800, kCentre}, {"LOQ", 800, kCentre}, {"U Value", 800, kCentre},
    {"Commodity", 1500, kDefault}, {"Doc. Amt.", 1000, kCentre}, {"File Status", 1200, kCentre},
    {"Team Leader", 2400, kCentre}, {"File Approve Date", 1800, kCentre}, {"Priority", 800, kDefault},
    {"Customer", 2400, kDefault}, {"", 0, kDefault}, {"", 0, kDefault}, {"", 0, kDefault}, {"", 0, kDefault},
    {"Remarks", 1000, kDefault}, {"Analyst", 1400, kDefault}, {"", 0, kDefault}, {"", -1, kDefault},
};

bool isDateColumn(int column)
{
    return column == TaskGridModel::ReceiveDate || column == TaskGridModel::DueDate || column == TaskGridModel::ResultDate
           || column == TaskGridModel::CommencedDate;
}

QDate dayOf(const QString& cellText)
{
    return common::DateLiteral(cellText.left(10));
}

// The query's value of a field as the grid shows it.
QString fieldText(const db::Query& rows, const char* field, QString (*format)(const QVariant&) = TrimmedText)
{
    return format(rows.value(QString::fromLatin1(field)));
}

} // namespace

TaskGridModel::TaskGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TaskGridModel::layOut(QTableView* view)
{
    for (int column = 0; column < ColumnCount; ++column) {
        view->setColumnHidden(column, kColumns[column].twips == 0);
        if (kColumns[column].twips > 0)
            view->setColumnWidth(column, widgets::widthOfTwips(kColumns[column].twips, view));
    }
}

void TaskGridModel::fill(db::Database& db, db::Query& rows, const QDate& today)
{
    QList<Row> read;
    QList<qint64> groupLines, detailLines;
    while (rows.next()) {
        Row row;
        row.cells.resize(ColumnCount);
        QStringList& c = row.cells;
        c[ReceptionNote] = fieldText(rows, "reception_note");
        c[ReceiveDate] = fieldText(rows, "receive_date", DayText);
        c[BatchNo] = fieldText(rows, "batch_no");
        c[SampleId] = fieldText(rows, "sample_no");
        c[SampleDescription] = fieldText(rows, "sample_description");
        c[CustomerRef] = fieldText(rows, "customer_reference");
        c[DueDate] = fieldText(rows, "due_date", DayText);
        c[Item] = fieldText(rows, "test_item");
        c[Method] = fieldText(rows, "method_detail");
        c[Detection] = fieldText(rows, "apply_detection") == QLatin1String("Y") ? QStringLiteral("Y") : QString();
        c[Mrl] = fieldText(rows, "apply_mrl") == QLatin1String("Y") ? QStringLiteral("Y") : QString();
        c[MrlValue] = fieldText(rows, "mrl_value", NumberText);
        c[HqLoq] = fieldText(rows, "hq_loq_value", NumberText);
        c[MrlUnit] = fieldText(rows, "unit_value");
        c[DetectionNum] = fieldText(rows, "detected_value");
        c[HalfMrl] = fieldText(rows, "half_mrl");
        c[TmpDetection] = fieldText(rows, "tmp_detected_value");
        c[Result] = fieldText(rows, "result");
        c[Unit] = fieldText(rows, "unit");
        c[ResultDate] = fieldText(rows, "result_date", DayText);
        c[CommencedDate] = fieldText(rows, "commence_date", DayText);
        c[Lod] = fieldText(rows, "mdl", NumberText);
        c[Loq] = fieldText(rows, "loq", NumberText);
        c[UValue] = fieldText(rows, "u_value", NumberText);
        c[Commodity] = fieldText(rows, "com_code");
        c[DocAmt] = fieldText(rows, "doc_amt");
        c[FileStatus] = FileStatusText(fieldText(rows, "status"));
        c[TeamLeader] = fieldText(rows, "team_leader");
        c[FileApproveDate] = fieldText(rows, "approve_result_date", DayAndTimeText);
        c[Priority] = fieldText(rows, "piority");
        c[Customer] = fieldText(rows, "customer");
        c[Flag] = fieldText(rows, "flag");
        c[LineId] = fieldText(rows, "item_id");
        c[JobId] = fieldText(rows, "id");
        c[StatusCode] = fieldText(rows, "status");
        c[Remarks] = fieldText(rows, "remarks");
        c[Analyst] = fieldText(rows, "analysts_staff");
        c[MethodId] = fieldText(rows, "method_id");
        c[NewCome] = fieldText(rows, "new_come");
        // The fill's marks.
        c[Number] = (c[Remarks].isEmpty() ? QString() : QStringLiteral("*")) + QString::number(read.size() + 1);
        if (c[NewCome] == QLatin1String("Y"))
            c[ReceiveDate] += QStringLiteral(" !!");
        if (CountsDetectionsSoFar(c[StatusCode]))
            c[DetectionNum] = c[TmpDetection];
        if (c[Mrl] == QLatin1String("Y") && c[HalfMrl] == QLatin1String("Y"))
            c[Mrl] = QStringLiteral("1/2");
        row.loaded = c.mid(Result, UValue - Result + 1);
        row.analystId = rows.optInt64(QStringLiteral("analyst_id"));
        row.jobBatchNo = fieldText(rows, "job_batch_no");
        row.receiveDate = db::Query::toDate(rows.value(QStringLiteral("receive_date")));
        (c[Flag] == QLatin1String("g") ? groupLines : detailLines).append(c[LineId].toLongLong());
        read.append(std::move(row));
    }
    const auto groupMarks = workflow::ReadIsoMarkTexts(db, workflow::IsoMarkOwner::GroupLine, groupLines);
    const auto detailMarks = workflow::ReadIsoMarkTexts(db, workflow::IsoMarkOwner::DetailLine, detailLines);
    for (Row& row : read) {
        const qint64 line = row.cells[LineId].toLongLong();
        row.cells[Iso] = (row.cells[Flag] == QLatin1String("g") ? groupMarks : detailMarks).value(line).names;
    }
    beginResetModel();
    m_rows = std::move(read);
    m_today = today;
    endResetModel();
}

void TaskGridModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QString TaskGridModel::cell(int row, int column) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].cells.value(column) : QString();
}

std::optional<qint64> TaskGridModel::analystId(int row) const
{
    return m_rows.value(row).analystId;
}

QString TaskGridModel::jobBatchNo(int row) const
{
    return m_rows.value(row).jobBatchNo;
}

QDate TaskGridModel::receiveDate(int row) const
{
    return m_rows.value(row).receiveDate;
}

TaskGridModel::DateCheck TaskGridModel::checkDate(const QString& text, int row) const
{
    const QDate date = common::DateLiteral(text);
    if (!common::IsValidDate(date))
        return DateCheck::Invalid;
    if (date > m_today)
        return DateCheck::AfterToday;
    const QDate received = receiveDate(row);
    if (received.isValid() && date < received)
        return DateCheck::BeforeReceipt;
    return DateCheck::Accepted;
}

bool TaskGridModel::isMarked(int row) const
{
    return m_rows.value(row).marked;
}

void TaskGridModel::toggleMark(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].marked = !m_rows[row].marked;
    emit dataChanged(index(row, Mark), index(row, Mark), {Qt::CheckStateRole});
}

void TaskGridModel::setMarked(int row, bool marked)
{
    if (row >= 0 && row < m_rows.size() && m_rows[row].marked != marked)
        toggleMark(row);
}

void TaskGridModel::setIsoText(int row, const QString& labels)
{
    if (row >= 0 && row < m_rows.size())
        setCell(row, Iso, labels);
}

void TaskGridModel::setAllMarked(bool marked)
{
    for (Row& row : m_rows)
        row.marked = marked;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, Mark), index(int(m_rows.size()) - 1, Mark), {Qt::CheckStateRole});
}

QList<int> TaskGridModel::editedRows() const
{
    QList<int> edited;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].cells.mid(Result, UValue - Result + 1) != m_rows[row].loaded)
            edited.append(row);
    }
    return edited;
}

void TaskGridModel::sortOn(int column)
{
    if (column < 0 || column >= ColumnCount || m_rows.isEmpty())
        return;
    const bool ascending = m_ascending;
    m_ascending = !m_ascending;
    const auto less = [column](const Row& a, const Row& b) {
        const QString& x = a.cells[column];
        const QString& y = b.cells[column];
        if (isDateColumn(column))
            return dayOf(x) < dayOf(y);
        const std::optional<double> nx = common::ParseNumber(x);
        const std::optional<double> ny = common::ParseNumber(y);
        if (nx && ny)
            return *nx < *ny;
        return x < y;
    };
    emit layoutAboutToBeChanged();
    if (ascending)
        std::stable_sort(m_rows.begin(), m_rows.end(), less);
    else
        std::stable_sort(m_rows.begin(), m_rows.end(), [&less](const Row& a, const Row& b) { return less(b, a); });
    for (int row = 0; row < m_rows.size(); ++row)
        m_rows[row].cells[Number] = QString::number(row + 1);
    emit layoutChanged();
}

int TaskGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TaskGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TaskGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return column == Mark ? QVariant() : QVariant(row.cells[column]);
    case Qt::CheckStateRole:
        return column == Mark ? QVariant(row.marked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return kColumns[column].alignment == kDefault ? QVariant() : QVariant(int(kColumns[column].alignment));
    case Qt::FontRole:
        if (column == ReceiveDate && row.cells[NewCome] == QLatin1String("Y")) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        if (column == ReceiveDate && row.cells[NewCome] == QLatin1String("Y"))
            return QBrush(QColor(0x00, 0xFF, 0x00));
        return {};
    default:
        return {};
    }
}

QVariant TaskGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromLatin1(kColumns[section].header);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TaskGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && isEditable(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TaskGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !isEditable(index.column()) || index.row() >= m_rows.size())
        return false;
    const int row = index.row();
    const int column = index.column();
    const QString text = value.toString().trimmed();
    setCell(row, column, text);
    if (column == ResultDate || column == CommencedDate) {
        if (text.isEmpty()) {
            setCell(row, ResultDate, {});
        } else if (cell(row, ResultDate).isEmpty()) {
            setCell(row, ResultDate, common::ScreenDate(m_today));
        }
    } else if (column == Result || ((column == Lod || column == Loq || column == UValue) && !text.isEmpty())) {
        applyResultRule(row);
    }
    return true;
}

void TaskGridModel::setCell(int row, int column, const QString& text)
{
    if (m_rows[row].cells[column] == text)
        return;
    m_rows[row].cells[column] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole, Qt::EditRole});
}

void TaskGridModel::applyResultRule(int row)
{
    if (const std::optional<QString> result = ResultFromLimits(cell(row, Result), cell(row, Lod), cell(row, Loq)))
        setCell(row, Result, *result);
}

} // namespace pelmora::tasks::ui
