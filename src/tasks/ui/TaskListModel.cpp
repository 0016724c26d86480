/*
 * Supplies the task list with its column table and with the texts and colours that depend on more
 * than one field of a row. The base model formats plain cells from columns(); cellText() steps in
 * for the columns whose text is derived, and data() answers only for font and text colour. Both
 * read fields by name through text(), so they can use fields that have no column. ISO marks do not
 * come with the row query: the caller asks lineIds() for the ids, reads the marks and hands them
 * to addMarks(), and a model reset drops them again.
 */
#include "tasks/ui/TaskListModel.h"

#include "tasks/TaskCellTexts.h"
#include "widgets/Twips.h"
#include "workflow/StatusCodes.h"
#include "workflow/StatusVocabulary.h"

#include <QBrush>
#include <QFont>

namespace pelmora::tasks::ui {

using widgets::ListSortType;
using widgets::QueryColumn;

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Short names for the cell text functions, so that the column table stays readable; text() uses
// trimmed as well.
const auto trimmed = TrimmedText;
const auto day = DayText;
const auto dayAndTime = DayAndTimeText;
const auto number = NumberText;

// The entries must stand in the order of TaskListModel::Column, because cellText() and data() pick
// their special cases by that index. "ISO" has no field, as its text comes from the marks, and
// "status" is listed twice because File Status and Status show different texts for the same code.
QList<QueryColumn> columns()
{
    const ListSortType date = ListSortType::Date;
    return {
        {.field = "reception_note",
         .header = "Reception Note",
         .width = widgets::widthOfTwips(2000),
         .format = trimmed},
        {.field = "apply_detection",
         .header = "Apply Detection",
         .width = widgets::widthOfTwips(1000),
         .alignment = kCentre},
        {.field = "apply_mrl", .header = "Apply MRL", .width = widgets::widthOfTwips(1001), .alignment = kCentre},
        {.field = {}, .header = "ISO", .width = widgets::widthOfTwips(600)},
        {.field = "receive_date",
         .header = "Receive Date",
         .width = widgets::widthOfTwips(1190),
         .sort = date,
         .format = day},
        {.field = "batch_no", .header = "Batch No", .width = widgets::widthOfTwips(1240), .format = trimmed},
        {.field = "sample_no", .header = "Sample ID", .width = widgets::widthOfTwips(1040)},
        {.field = "sample_description", .header = "Sample Description", .width = widgets::widthOfTwips(1440)},
        {.field = "customer_reference", .header = "Customer's Reference", .width = widgets::widthOfTwips(1440)},
        {.field = "due_date", .header = "Due Date", .width = widgets::widthOfTwips(1190), .sort = date, .format = day},
        {.field = "test_item", .header = "Test Item", .width = widgets::widthOfTwips(1440), .format = trimmed},
        {.field = "method_detail",
         .header = "Method Detail",
         .width = widgets::widthOfTwips(1440),
         .alignment = kCentre,
         .format = trimmed},
        {.field = "mrl_value",
         .header = "MRL",
         .width = widgets::widthOfTwips(1000),
         .alignment = kRight,
         .format = number},
        {.field = "hq_loq_value",
         .header = "HQ LOQ",
         .width = widgets::widthOfTwips(1000),
         .alignment = kRight,
         .format = number},
        {.field = "unit_value", .header = "MRL Unit", .width = widgets::widthOfTwips(1400), .format = trimmed},
        {.field = "detected_value", .header = "Detected Num", .width = widgets::widthOfTwips(800), .alignment = kRight},
        {.field = "result", .header = "Result", .width = widgets::widthOfTwips(1340), .format = trimmed},
        {.field = "unit", .header = "Unit", .width = widgets::widthOfTwips(1000), .format = trimmed},
        {.field = "remarks", .header = "Remarks", .width = widgets::widthOfTwips(2000), .format = trimmed},
        {.field = "result_date",
         .header = "Result Date",
         .width = widgets::widthOfTwips(1800),
         .sort = date,
         .format = dayAndTime},
        {.field = "commence_date",
         .header = "Commenced date",
         .width = widgets::widthOfTwips(1440),
         .sort = date,
         .format = day},
        {.field = "doc_amt",
         .header = "Doc. Amt.",
         .width = widgets::widthOfTwips(900),
         .alignment = kCentre,
         .format = trimmed},
        {.field = "status", .header = "File Status", .width = widgets::widthOfTwips(1200), .alignment = kCentre},
        {.field = "team_leader", .header = "Team Leader", .width = widgets::widthOfTwips(2440), .format = trimmed},
        {.field = "approve_result_date",
         .header = "File Approve Date",
         .width = widgets::widthOfTwips(1800),
         .alignment = kCentre,
         .format = dayAndTime},
        {.field = "piority", .header = "Priority", .width = widgets::widthOfTwips(800), .format = trimmed},
        {.field = "com_code", .header = "Commodity Code/Name", .width = widgets::widthOfTwips(1440), .format = trimmed},
        {.field = "customer", .header = "Customer", .width = widgets::widthOfTwips(2300)},
        {.field = "status", .header = "Status", .width = widgets::widthOfTwips(1500)},
        {.field = "analysts_staff", .header = "Analyst", .width = widgets::widthOfTwips(1440), .format = trimmed},
    };
}

} // namespace

TaskListModel::TaskListModel(QObject* parent) : QueryTableModel(columns(), parent)
{
    // Compares only the number of columns, and only in builds with assertions; two swapped entries
    // would pass it.
    Q_ASSERT(columnCount() == ColumnCount);
    // Marks belong to the rows read last, so they go with every reset. Marks for a new list must
    // therefore be added after the reset, not before it.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        m_itemLineMarks.clear();
        m_detailLineMarks.clear();
    });
}

// A field that the query does not deliver reads as empty text, so comparisons such as with "Y"
// simply come out false.
QString TaskListModel::text(int row, const char* field) const
{
    const int index = fieldIndex(QString::fromLatin1(field));
    return index < 0 ? QString() : trimmed(fieldValue(row, index));
}

bool TaskListModel::isItemLine(int row) const
{
    return text(row, "flag") == QLatin1String("g");
}

// The range may reach past both ends: first is raised to 0 and the loop stops at totalRows(), so
// with 10 rows the range -1..20 gives rows 0..9. An empty range gives an empty list.
QList<qint64> TaskListModel::lineIds(bool itemLines, int first, int last) const
{
    QList<qint64> ids;
    const int idField = fieldIndex(QStringLiteral("item_id"));
    for (int row = std::max(first, 0); row <= last && row < totalRows(); ++row) {
        if (isItemLine(row) == itemLines)
            ids.append(fieldValue(row, idField).toLongLong());
    }
    return ids;
}

// Adds to the marks already held, so they can arrive page by page; an id that comes again takes
// the newer texts.
void TaskListModel::addMarks(const QHash<qint64, workflow::IsoMarkTexts>& itemLineMarks,
                             const QHash<qint64, workflow::IsoMarkTexts>& detailLineMarks)
{
    m_itemLineMarks.insert(itemLineMarks);
    m_detailLineMarks.insert(detailLineMarks);
    // Without rows the last index would be row -1, hence the check. Only the display text of the
    // ISO column is announced as changed.
    if (rowCount() > 0)
        emit dataChanged(index(0, Iso), index(rowCount() - 1, Iso), {Qt::DisplayRole});
}

// Columns not named here get the base model's text, formatted as columns() says.
QString TaskListModel::cellText(int row, int column) const
{
    switch (column) {
    case ApplyDetection:
        return text(row, "apply_detection") == QLatin1String("Y") ? QStringLiteral("Y") : QString();
    case ApplyMrl:
        // Half the MRL counts only where the MRL applies at all: apply_mrl "Y" with half_mrl "Y"
        // gives "1/2", "Y" without it gives "Y", and any other apply_mrl gives an empty cell
        // whatever half_mrl says.
        if (text(row, "apply_mrl") != QLatin1String("Y"))
            return {};
        return text(row, "half_mrl") == QLatin1String("Y") ? QStringLiteral("1/2") : QStringLiteral("Y");
    case Iso: {
        // Item and detail lines are looked up in separate hashes, so an item line and a detail
        // line with the same id keep their own marks. A line without marks gets a default entry.
        const qint64 line = fieldValue(row, fieldIndex(QStringLiteral("item_id"))).toLongLong();
        return (isItemLine(row) ? m_itemLineMarks : m_detailLineMarks).value(line).names;
    }
    case ReceiveDate: {
        // The base call returns the day already formatted, so the mark is appended to the finished
        // text.
        const QString date = QueryTableModel::cellText(row, column);
        return text(row, "new_come") == QLatin1String("Y") ? date + QStringLiteral(" !!") : date;
    }
    case DetectedNum:
        // The status decides which of the two counts is shown: the running one or the stored one.
        return text(row, CountsDetectionsSoFar(text(row, "status")) ? "tmp_detected_value" : "detected_value");
    case FileStatus:
        return FileStatusText(text(row, "status"));
    case Status:
        return workflow::StatusCodeToText(text(row, "status"));
    default:
        return QueryTableModel::cellText(row, column);
    }
}

// Every role except font and text colour goes to the base model, as does an invalid index.
QVariant TaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::FontRole && role != Qt::ForegroundRole))
        return QueryTableModel::data(index, role);
    const int row = index.row();
    if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // The order of these tests is the order of precedence. An overdue reworked line of a new job
    // shows its receive date in green and its other cells in blue; red is reached only when
    // neither earlier test applies.
    if (index.column() == ReceiveDate && text(row, "new_come") == QLatin1String("Y"))
        return QBrush(QColor(0x00, 0xFF, 0x00));
    if (text(row, "status") == workflow::status::ReworkedResult)
        return QBrush(QColor(0x00, 0x00, 0xFF));
    if (text(row, "due_over") == QLatin1String("1"))
        return QBrush(QColor(0xFF, 0x00, 0x00));
    return {};
}

} // namespace pelmora::tasks::ui
