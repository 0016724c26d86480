/*
 * Shows the detail lines in a fixed set of columns, where the position in layouts() and the case
 * number in cellOf() mean the same column. The base model asks for layout, text, sort value and
 * colour by row and column, and the answers come from the typed record behind the row. Sorting
 * uses real dates for the received and due dates and the shown text elsewhere. The hidden columns
 * carry ids, limits and flags as text, which setCheckedWhere can match like a visible one.
 * Pointers from lineAt and checkedLines end with the next setLines.
 */
#include "approval/ui/DetailLinesModel.h"

#include "approval/ui/ResultListColumns.h"
#include "workflow/StatusCodes.h"
#include "workflow/StatusVocabulary.h"

#include <QBrush>
#include <array>

namespace pelmora::approval::ui {

namespace {

using widgets::ListSortType;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// The columns that carry the line's colour.
constexpr int kLastColouredColumn = 28;

// The position in this table is the column number. An added or moved entry needs the same change
// in cellOf, in the Column enum and in kLastColouredColumn, or headers and contents drift apart.
const std::array<LineColumn, DetailLinesModel::ColumnCount>& layouts()
{
    // Built once and shared by the models. An entry left out would still compile and leave the
    // last column without header and with width 0, which means hidden.
    static const std::array<LineColumn, DetailLinesModel::ColumnCount> columns = {{
        {"Received Date", 85, kLeft, ListSortType::Date},
        {"Batch No", 105},
        {"Sample ID", 75},
        {"Sample Description", 150},
        {"Customer's Reference", 130},
        {"Test Item", 140},
        {"Method-->Code", 150},
        {"Req. Doc.", 60},
        {"Doc. Amt.", 60},
        {"QC", 35},
        {"Section Manager", 120},
        {"Team Leader Name", 120},
        {"Analyst", 110},
        {"Due Date", 85, kLeft, ListSortType::Date},
        {"Caution", 55, kCentred},
        {"First Detect", 70, kCentred},
        {"Unit Notice", 70, kCentred},
        {"Apply rule (Detect.)", 110, kCentred},
        {"Apply MRL", 65, kCentred},
        {"MRL Value", 65, kRight},
        {"HQ LOQ", 60, kRight},
        {"MRL Unit", 60},
        {"Detection", 65, kRight},
        {"Result", 70},
        {"Unit", 55},
        {"Remark (Rework)", 130},
        {"Commenced Date", 90},
        {"Result Date", 85},
        {"Status", 110},
        {"item_id", 0},
        {"flag", 0},
        {"id", 0},
        {"sample_regis_group_id", 0},
        {"rec_order", 0},
        {"mdl", 0},
        {"loq", 0},
        {"u_value", 0},
        {"mdl_default", 0},
        {"loq_default", 0},
        {"u_value_default", 0},
        {"method_id", 0},
        {"Approved By", 110},
        {"ma_sbs", 0},
        {"matrix_mrl_id", 0},
        {"caution", 0},
        {"detected", 0},
        {"half_mrl", 0},
        {"tmp_detected", 0},
    }};
    return columns;
}

QString yes(bool flag)
{
    return flag ? QStringLiteral("Y") : QString();
}

QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// Gives the text of one cell. Dates, numbers, limits and ids each go through their own helper, so
// a column keeps one way of writing its values.
QString cellOf(const DetailLine& row, int column)
{
    const ApprovalLine& line = row.line;
    switch (column) {
    case 0:
        return DateText(line.receiveDate);
    case 1:
        return line.jobNo.trimmed();
    case 2:
        return line.sampleNo;
    case 3:
        return line.sampleDescription;
    case 4:
        return line.customerReference;
    case 5:
        return line.testItem;
    case 6:
        return line.methodDetail;
    case 7:
        // Only a missing value shows the dash; a stored blank is trimmed and shows an empty cell.
        return row.requiresDocuments ? row.requiresDocuments->trimmed() : QStringLiteral("-");
    case 8:
        return QString::number(line.documentCount);
    case 9:
        return row.qc ? QStringLiteral("Y") : QStringLiteral("N");
    case 10:
        return orDash(row.sectionManager);
    case 11:
        // Trimmed before the test, so a name made of blanks shows the dash as well.
        return orDash(line.teamLeader.trimmed());
    case 12:
        return line.analyst;
    case 13:
        return DateText(line.dueDate);
    case 14:
        // Columns 14 to 16 and 22 come from line.marks; nothing is worked out again here.
        return yes(line.marks.caution);
    case 15:
        return yes(line.marks.firstDetection);
    case 16:
        return line.marks.unitNotice ? QStringLiteral("!") : QString();
    case 17:
        return yes(line.applyDetection == QLatin1String("Y"));
    case 18:
        // The half rule shows only on a line with the MRL applied: applyMrl "Y" with halfMrl "Y"
        // gives "1/2", "Y" with anything else gives "Y", and without applyMrl the cell stays
        // empty.
        if (line.applyMrl != QLatin1String("Y"))
            return {};
        return line.halfMrl == QLatin1String("Y") ? QStringLiteral("1/2") : QStringLiteral("Y");
    case 19:
        return NumberText(line.mrlValue);
    case 20:
        return NumberText(line.hqLoqValue);
    case 21:
        return line.unitValue.value_or(QString());
    case 22:
        return line.marks.detectionNumber;
    case 23:
        return line.result;
    case 24:
        return line.unit.value_or(QString()).trimmed();
    case 25:
        return line.remarks;
    case 26:
        return DateText(line.commenceDate);
    case 27:
        return DateText(line.resultDate);
    case 28:
        return workflow::StatusCodeToText(line.status);
    case 29:
        return QString::number(line.lineId);
    case 30:
        return line.flag;
    case 31:
        return QString::number(line.jobId);
    case 32:
        return QString::number(line.groupLineId);
    case 33:
        return line.recOrder;
    case 34:
        return LimitText(line.mdl);
    case 35:
        return LimitText(line.loq);
    case 36:
        return LimitText(line.uValue);
    case 37:
        return LimitText(line.mdlDefault);
    case 38:
        return LimitText(line.loqDefault);
    case 39:
        return LimitText(line.uValueDefault);
    case 40:
        return IdText(line.methodId);
    case 41:
        return line.lastApprover;
    case 42:
        return line.maSbs;
    case 43:
        return IdText(line.matrixMrlId);
    case 44:
        // The caution value of the line itself, empty when there is none; column 14 shows the one
        // from line.marks instead.
        return line.caution.value_or(QString());
    case 45:
        return IdText(line.detected);
    case 46:
        return line.halfMrl;
    case 47:
        return IdText(line.tmpDetectedValue);
    default:
        return {};
    }
}

} // namespace

DetailLinesModel::DetailLinesModel(QObject* parent) : CheckedLinesModel(ColumnCount, parent) {}

void DetailLinesModel::setLines(std::vector<DetailLine> lines)
{
    // The count is taken before the lambda moves the vector, so there is one tick for each new
    // row.
    resetLines(lines.size(), [&] { m_lines = std::move(lines); });
}

const DetailLine* DetailLinesModel::lineAt(const QModelIndex& index) const
{
    const int row = rowOf(index);
    return row >= 0 ? &m_lines[std::size_t(row)] : nullptr;
}

std::vector<const DetailLine*> DetailLinesModel::checkedLines() const
{
    std::vector<const DetailLine*> lines;
    for (const int row : checkedRows())
        lines.push_back(&m_lines[std::size_t(row)]);
    return lines;
}

// Compares with the text as the cell shows it, so the caller has to pass that form: a batch
// number, for example, without the blanks around it, since column 1 trims them. The match is exact
// and case-sensitive.
void DetailLinesModel::setCheckedWhere(int column, const QString& text, bool checked)
{
    for (int row = 0; row < lineCount(); ++row) {
        // setChecked does not emit lineChecked, so ticks can be spread from a slot on that signal
        // without starting over.
        if (cellText(row, column) == text)
            setChecked(row, checked);
    }
}

LineColumn DetailLinesModel::columnLayout(int column) const
{
    // at() throws for a column outside the table instead of reading past it.
    return layouts().at(std::size_t(column));
}

QString DetailLinesModel::cellText(int row, int column) const
{
    return cellOf(line(row), column);
}

QVariant DetailLinesModel::sortValue(int row, int column) const
{
    // The two date columns hand over the date value itself, in step with their ListSortType::Date
    // in layouts(); the others sort by their text.
    switch (column) {
    case ReceivedDateColumn:
        return line(row).line.receiveDate;
    case DueDateColumn:
        return line(row).line.dueDate;
    default:
        return cellText(row, column);
    }
}

QVariant DetailLinesModel::foreground(int row, int column) const
{
    // Columns after the status keep the default colour, including the visible "Approved By" in
    // column 41.
    if (column > kLastColouredColumn)
        return {};
    const DetailLine& shown = line(row);
    const bool overdue = shown.line.dueOver;
    // Tested first, so a ready job wins over the rework colour. An overdue ready line has red text
    // in columns 0 and 13 and green in column 2, for instance; one that is not overdue is green
    // throughout.
    if (shown.readyJob) {
        const bool dateColumn = column == ReceivedDateColumn || column == DueDateColumn;
        return QBrush(overdue && dateColumn ? QColor(Qt::red) : QColor(0x00, 0xFF, 0x00));
    }
    // Comes before the overdue test, so a reworked line stays blue even when it is late.
    if (shown.line.status == workflow::status::ReworkedResult)
        return QBrush(QColor(0x00, 0x00, 0xFF));
    if (overdue)
        return QBrush(QColor(Qt::red));
    return {};
}

} // namespace pelmora::approval::ui
