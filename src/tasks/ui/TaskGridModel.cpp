/*
 * Holds the rows of the task grid as texts, with the raw values that later checks need kept beside
 * them as keys. fill() reads the query to its end, collects line ids on the way, adds the ISO
 * marks in a second pass and then hands the rows to the base class. An edit arrives through
 * setData(), which lets the base class write the cell and then adjusts the result date or the
 * result that depends on it. setData() does not judge dates itself: callers ask checkDate() first,
 * which goes by the day given to fill().
 */
#include "tasks/ui/TaskGridModel.h"

#include "common/DateTexts.h"
#include "db/Query.h"
#include "tasks/ResultRules.h"
#include "tasks/TaskCellTexts.h"
#include "workflow/IsoMarkTexts.h"

#include <QBrush>
#include <QFont>

namespace pelmora::tasks::ui {

namespace {

using widgets::MarkedGridCell;
using widgets::MarkedGridColumn;
using Order = widgets::MarkedGridOrder;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kDefault = {};

// These columns sort as dates. As texts, "01-02-2025" would come before "31-12-2024".
bool isDateColumn(int column)
{
    return column == TaskGridModel::ReceiveDate || column == TaskGridModel::DueDate
           || column == TaskGridModel::ResultDate || column == TaskGridModel::CommencedDate;
}

// The grid's columns in index order (TaskGridModel::Column): header, width in twips (0: hidden;
// -1: the grid's default width), alignment.
QList<MarkedGridColumn> columns()
{
    // The position of an entry is its column number, so a new column needs its entry at the same
    // place as in the enum. One entry too many does not compile, but one too few leaves the last
    // column with a null header and width 0, which hides it.
    const struct {
        const char* header;
        int twips;
        Qt::Alignment alignment;
    } kColumns[TaskGridModel::ColumnCount] = {
        {"", 400, kRight},
        {"...", 250, kDefault},
        {"Reception Note", 2000, kLeft},
        {"Receive Date", 1300, kDefault},
        {"Batch No.", 1050, kDefault},
        {"Sample ID", 800, kLeft},
        {"Sample Description", 1500, kDefault},
        {"Customer Ref.", 1300, kLeft},
        {"Due Date", 1000, kCentre},
        {"Item", 1700, kDefault},
        {"Method", 1500, kDefault},
        {"Detection", 800, kCentre},
        {"MRL", 800, kCentre},
        {"ISO", 1000, kCentre},
        {"MRL Value", 800, kCentre},
        {"HQ LOQ", 800, kCentre},
        {"MRL Unit", 1200, kDefault},
        {"Detection Num", 800, kCentre},
        {"1/2 MRL", 0, kCentre},
        {"TMP Detection", 0, kCentre},
        {"Result", 1100, kCentre},
        {"Unit", 1100, kCentre},
        {"Result Date", 1000, kDefault},
        {"Commenced Date", 1400, kCentre},
        {"LOD", 800, kCentre},
        {"LOQ", 800, kCentre},
        {"U Value", 800, kCentre},
        {"Commodity", 1500, kDefault},
        {"Doc. Amt.", 1000, kCentre},
        {"File Status", 1200, kCentre},
        {"Team Leader", 2400, kCentre},
        {"File Approve Date", 1800, kCentre},
        {"Priority", 800, kDefault},
        {"Customer", 2400, kDefault},
        {"", 0, kDefault},
        {"", 0, kDefault},
        {"", 0, kDefault},
        {"", 0, kDefault},
        {"Remarks", 1000, kDefault},
        {"Analyst", 1400, kDefault},
        {"", 0, kDefault},
        {"", -1, kDefault},
    };
    QList<MarkedGridColumn> list;
    for (int column = 0; column < TaskGridModel::ColumnCount; ++column) {
        const Order order = column == TaskGridModel::Mark ? Order::Kept
                            : isDateColumn(column)        ? Order::Date
                                                          : Order::NumberOrText;
        // The flag is true for the seven columns from Result to UValue, the same ones for which
        // TaskGridDelegate builds an editor. The range test holds only while these columns stay
        // next to each other.
        list.append({QString::fromLatin1(kColumns[column].header), kColumns[column].twips, kColumns[column].alignment,
                     column >= TaskGridModel::Result && column <= TaskGridModel::UValue, order});
    }
    return list;
}

// The query's value of a field as the grid shows it.
QString fieldText(const db::Query& rows, const char* field, QString (*format)(const QVariant&) = TrimmedText)
{
    return format(rows.value(QString::fromLatin1(field)));
}

} // namespace

TaskGridModel::TaskGridModel(QObject* parent) : widgets::MarkedGridModel(columns(), Mark, parent) {}

// The query must stand before its first row, because the loop begins with next(). The rows are
// gathered in a local list and reach the model only when their marks are in.
void TaskGridModel::fill(db::Database& db, db::Query& rows, const QDate& today)
{
    QList<QList<MarkedGridCell>> read;
    QList<qint64> groupLines, detailLines;
    while (rows.next()) {
        QStringList c(ColumnCount);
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
        // From here on the cell's text is no longer a plain date; the date itself goes into the
        // cell's key below.
        if (c[NewCome] == QLatin1String("Y"))
            c[ReceiveDate] += QStringLiteral(" !!");
        // The column with the temporary value is hidden, so for these statuses its value is shown
        // in the visible one.
        if (CountsDetectionsSoFar(c[StatusCode]))
            c[DetectionNum] = c[TmpDetection];
        // Both fields must be "Y": with HalfMrl alone the MRL cell stays blank.
        if (c[Mrl] == QLatin1String("Y") && c[HalfMrl] == QLatin1String("Y"))
            c[Mrl] = QStringLiteral("1/2");
        (c[Flag] == QLatin1String("g") ? groupLines : detailLines).append(c[LineId].toLongLong());
        QList<MarkedGridCell> row;
        row.reserve(ColumnCount);
        for (const QString& text : std::as_const(c))
            row.append({text, {}});
        // What the rules of a row read beside its cells: its analyst, job batch number and receive day.
        if (const std::optional<qint64> analyst = rows.optInt64(QStringLiteral("analyst_id")))
            row[Analyst].key = *analyst;
        row[BatchNo].key = fieldText(rows, "job_batch_no");
        row[ReceiveDate].key = db::Query::toDate(rows.value(QStringLiteral("receive_date")));
        read.append(std::move(row));
    }
    // One read for each kind of line, after the loop, saves a read for each row. The ids are kept
    // apart by kind because the marks are looked up by owner and id together.
    const auto groupMarks = workflow::ReadIsoMarkTexts(db, workflow::IsoMarkOwner::GroupLine, groupLines);
    const auto detailMarks = workflow::ReadIsoMarkTexts(db, workflow::IsoMarkOwner::DetailLine, detailLines);
    for (QList<MarkedGridCell>& row : read) {
        const qint64 line = row[LineId].text.toLongLong();
        row[Iso].text = (row[Flag].text == QLatin1String("g") ? groupMarks : detailMarks).value(line).names;
    }
    // checkDate() and setData() go by this day until the next fill, so a grid left open past
    // midnight still works with the day it was filled.
    m_today = today;
    setRows(std::move(read));
}

std::optional<qint64> TaskGridModel::analystId(int row) const
{
    // fill() sets this key only when the row has an analyst_id, so an empty return means a row
    // without one.
    const QVariant analyst = key(row, Analyst);
    return analyst.isNull() ? std::nullopt : std::optional<qint64>(analyst.toLongLong());
}

// Both limits are inclusive. With today 10-03-2025 and receipt on 05-03-2025, 12-03-2025 is
// AfterToday, 04-03-2025 is BeforeReceipt, and 05-03-2025 and 10-03-2025 are accepted. Validity is
// tested first, as the comparisons need a real date. A row without a valid receive date skips the
// last test.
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

QVariant TaskGridModel::data(const QModelIndex& index, int role) const
{
    // The receive date of a new job: bold green.
    if ((role == Qt::FontRole || role == Qt::ForegroundRole) && index.column() == ReceiveDate
        && cell(index.row(), NewCome) == QLatin1String("Y")) {
        if (role == Qt::ForegroundRole)
            return QBrush(QColor(0x00, 0xFF, 0x00));
        // Only the weight is set on this font, so a Qt item view takes family and size from its
        // own font.
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return widgets::MarkedGridModel::data(index, role);
}

bool TaskGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const QString text = value.toString().trimmed();
    if (role != Qt::EditRole || !widgets::MarkedGridModel::setData(index, text, role))
        return false;
    const int row = index.row();
    const int column = index.column();
    // Clearing either date clears the result date. A commenced date entered while the result date
    // is empty fills that with today: commenced 07-03-2025 with today at 10-03-2025 gives the
    // result date 10-03-2025. A result date that is already there stays.
    if (column == ResultDate || column == CommencedDate) {
        if (text.isEmpty()) {
            setCell(row, ResultDate, {});
        } else if (cell(row, ResultDate).isEmpty()) {
            setCell(row, ResultDate, common::ScreenDate(m_today));
        }
    } else if (column == Result || ((column == Lod || column == Loq || column == UValue) && !text.isEmpty())) {
        // An emptied result runs the rule too, but an emptied limit does not, so the result then
        // stays as it was.
        applyResultRule(row);
    }
    return true;
}

// Reads the cells after the edit has been written. When ResultFromLimits() gives a text, it
// replaces the result, even one just typed; when it gives nothing, the cell is left alone.
void TaskGridModel::applyResultRule(int row)
{
    if (const std::optional<QString> result = ResultFromLimits(cell(row, Result), cell(row, Lod), cell(row, Loq)))
        setCell(row, Result, *result);
}

} // namespace pelmora::tasks::ui
