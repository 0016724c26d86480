/*
 * Describes the result list column by column: heading, width, alignment and sort type on one side,
 * the text and sort value drawn from an ApprovalLine on the other. The column number ties the two
 * together, as the position in the layouts table and as the case number in ResultCellText, so a
 * column that moves has to move in both. ResultColumnOf adapts a layout to the tab, and
 * ResultSortValue replaces the cell text where a date has to sort as a date. Small helpers settle
 * how a missing value looks.
 */
#include "approval/ui/ResultListColumns.h"

#include "approval/ApprovalLine.h"
#include "common/DateTexts.h"
#include "common/ValueText.h"
#include "workflow/StatusVocabulary.h"

#include <array>

namespace pelmora::approval::ui {

namespace {

using widgets::ListSortType;

constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

const std::array<ResultColumnLayout, kResultColumnCount>& layouts()
{
    // Built once, at the first call, and then shared. The position in the list is the column
    // number, starting at 0. Columns 30 to 43 and 45 to 51 have width 0 but still carry a text,
    // such as the line's id in column 30. An entry too few would still compile: the last layout
    // would be left empty, and the headings behind the gap would stand over the wrong values.
    static const std::array<ResultColumnLayout, kResultColumnCount> columns = {{
        {"Batch No", 120},
        {"Sample ID", 75},
        {"Sample Description", 150},
        {"Customer's Reference", 130},
        {"Reception Note", 110},
        {"Received  Date", 80, Qt::AlignLeft | Qt::AlignVCenter, ListSortType::Date},
        {"ISO", 60, kCentred},
        {"Test Item", 140},
        {"Method-->Code", 150},
        {"Doc. Amt.", 60, kCentred},
        {"Result", 70},
        {"Unit", 55},
        {"Remark (Rework)", 130},
        {"Commenced Date", 90, Qt::AlignLeft | Qt::AlignVCenter, ListSortType::Date},
        {"MRL Value", 65},
        {"HQ LOQ", 60},
        {"MRL Unit", 60},
        {"Detection Num", 85},
        {"Caution", 55},
        {"First Detection", 85},
        {"Unit Notice", 70},
        {"Apply Rule (Detect.)", 110},
        {"Apply MRL", 65},
        {"Result Date", 80, Qt::AlignLeft | Qt::AlignVCenter, ListSortType::Date},
        {"Due Date", 80, Qt::AlignLeft | Qt::AlignVCenter, ListSortType::Date},
        {"Customer Name", 150},
        {"Analyst", 110},
        {"Section", 100},
        {"Team Leader", 110},
        {"Status", 100},
        {"item id", 0},
        {"flag", 0},
        {"id", 0},
        {"", 0},
        {"", 0},
        {"mdl", 0},
        {"loq", 0},
        {"uvalue", 0},
        {"mdl1", 0},
        {"loq1", 0},
        {"uvalue1", 0},
        {"", 0},
        {"sample_regis_group_id", 0},
        {"method id", 0},
        {"Approved By", 110},
        {"ma_sbs", 0},
        {"matrix_mrl_id", 0},
        {"caution", 0},
        {"detected", 0},
        {"half mrl", 0},
        {"tmp_detection", 0},
        {"counting", 0},
    }};
    return columns;
}

QString yes(bool flag)
{
    return flag ? QStringLiteral("Y") : QString();
}

} // namespace

// Works on a copy, so the Section tab's own headings for columns 17 and 50 do not touch the shared
// table. A column outside the table makes at() throw std::out_of_range; a negative one does too,
// because the cast turns it into a huge index.
ResultColumnLayout ResultColumnOf(ApprovalTab tab, int column)
{
    ResultColumnLayout layout = layouts().at(std::size_t(column));
    if (tab == ApprovalTab::Section && column == 17)
        layout.header = QStringLiteral("Detetion Num");
    if (tab == ApprovalTab::Section && column == 50)
        layout.header = QStringLiteral("tmp detection");
    return layout;
}

// Only a missing id is blank; an id of 0 shows as "0".
QString IdText(const std::optional<qint64>& id)
{
    return id ? QString::number(*id) : QString();
}

// Fixed notation with ten decimals keeps small values out of exponent form: 0.00001 becomes
// "0.0000100000" before FormatTrimZeros, where the default format would give "1e-05". Anything
// beyond the tenth decimal is rounded away.
QString NumberText(const std::optional<double>& value)
{
    return value ? common::FormatTrimZeros(QString::number(*value, 'f', 10)) : QString();
}

QString DateText(const QDate& date)
{
    return date.isValid() ? common::ScreenDate(date) : QString();
}

// Differs from NumberText only for a missing value, which shows as a dash instead of a blank.
QString LimitText(const std::optional<double>& value)
{
    return value ? NumberText(value) : QStringLiteral("-");
}

// The case numbers are positions in the layouts table. An unknown column gives an empty text here,
// whereas ResultColumnOf throws for it.
QString ResultCellText(const ApprovalLine& line, int column)
{
    switch (column) {
    case 0:
        return line.jobNo;
    case 1:
        return line.sampleNo;
    case 2:
        return line.sampleDescription;
    case 3:
        return line.customerReference;
    case 4:
        return line.receptionNote;
    case 5:
        return DateText(line.receiveDate);
    case 6:
        return line.iso;
    case 7:
        return line.testItem;
    case 8:
        return line.methodDetail;
    case 9:
        return QString::number(line.documentCount);
    case 10:
        return line.result;
    case 11:
        return line.unit.value_or(QString());
    case 12:
        return line.remarks;
    case 13:
        return DateText(line.commenceDate);
    case 14:
        return NumberText(line.mrlValue);
    case 15:
        return NumberText(line.hqLoqValue);
    case 16:
        return line.unitValue.value_or(QString());
    case 17:
        return line.marks.detectionNumber;
    case 18:
        // Comes from the computed marks, while column 47 returns the line's own caution text; the
        // two are separate values.
        return yes(line.marks.caution);
    case 19:
        return yes(line.marks.firstDetection);
    case 20:
        return line.marks.unitNotice ? QStringLiteral("!") : QString();
    case 21:
        // The comparison is exact, so any value other than a capital "Y" leaves the cell blank.
        return yes(line.applyDetection == QLatin1String("Y"));
    case 22:
        // applyMrl decides first: without "Y" the cell is blank whatever halfMrl says. With it,
        // halfMrl "Y" gives "1/2" and any other value gives "Y".
        if (line.applyMrl != QLatin1String("Y"))
            return {};
        return line.halfMrl == QLatin1String("Y") ? QStringLiteral("1/2") : QStringLiteral("Y");
    case 23:
        return DateText(line.resultDate);
    case 24:
        return DateText(line.dueDate);
    case 25:
        return line.customer;
    case 26:
        return line.analyst;
    case 27:
        return line.section;
    case 28:
        return line.teamLeader;
    case 29:
        return workflow::StatusCodeToText(line.status);
    case 30:
        return QString::number(line.lineId);
    case 31:
        return line.flag;
    case 32:
        return QString::number(line.jobId);
    case 33:
        return line.dueOver ? QStringLiteral("1") : QStringLiteral("0");
    case 34:
        // The same text as column 0, repeated in a column of width 0.
        return line.jobNo;
    case 35:
        return LimitText(line.mdl);
    case 36:
        return LimitText(line.loq);
    case 37:
        return LimitText(line.uValue);
    case 38:
        return LimitText(line.mdlDefault);
    case 39:
        return LimitText(line.loqDefault);
    case 40:
        return LimitText(line.uValueDefault);
    case 41:
        return line.recOrder;
    case 42:
        return QString::number(line.groupLineId);
    case 43:
        return IdText(line.methodId);
    case 44:
        return line.lastApprover;
    case 45:
        return line.maSbs;
    case 46:
        return IdText(line.matrixMrlId);
    case 47:
        return line.caution.value_or(QString());
    case 48:
        return IdText(line.detected);
    case 49:
        return line.halfMrl;
    case 50:
        return IdText(line.tmpDetectedValue);
    case 51:
        return yes(line.marks.detection);
    default:
        return {};
    }
}

// Date columns return the QDate itself, which orders by calendar, whereas the screen text would be
// compared as characters. The four constants have to match the columns marked ListSortType::Date
// in the layouts table, which are 5, 13, 23 and 24. The remaining columns return their cell text,
// even where it shows a number.
QVariant ResultSortValue(const ApprovalLine& line, int column)
{
    switch (column) {
    case ReceivedDateColumn:
        return line.receiveDate;
    case CommencedDateColumn:
        return line.commenceDate;
    case ResultDateColumn:
        return line.resultDate;
    case DueDateColumn:
        return line.dueDate;
    default:
        return ResultCellText(line, column);
    }
}

} // namespace pelmora::approval::ui
