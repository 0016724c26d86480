/*
 * Turns the nested list of working lines and their members into a flat table with a tick in column
 * 0 and text in the rest. refill() has WorkLineRows lay the list out as rows, each holding the
 * index of a line and, for a member row, of the member; data() follows these indexes back into the
 * list whenever a view asks for a cell. Ticks are kept apart in m_ticked, by row number, and do
 * not survive a refill. The list belongs to the caller, and the row indexes match it only until it
 * changes, so each change needs a refill before the view reads again.
 */
#include "registration/ui/WorkLinesModel.h"

#include "common/MoneyText.h"
#include "common/ValueText.h"
#include "widgets/Twips.h"
#include "workflow/StatusVocabulary.h"

namespace pelmora::registration::ui {

namespace {

// The column numbers in lineText, memberText and commonText are positions in kGridColumns, so a
// column added or moved there has to be moved in those switches too.
constexpr int kColumns = 16;

struct GridColumn {
    const char* header;
    int twips;
    Qt::Alignment alignment;
};

// Headers (blanks included), widths in twips and alignments of the grid's columns.
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// A width of 0, as for column 8, hides the column in the grid; its text can still be asked for
// through data().
const GridColumn kGridColumns[kColumns] = {
    {"...", 300, kCentre},         {" Item No ", 600, kLeft},
    {" Test Item ", 2000, kLeft},  {" Method ", 2600, kLeft},
    {" Analysts", 1000, kLeft},    {" Price", 800, kRight},
    {" Status", 820, kLeft},       {" ISO", 1200, kCentre},
    {" Matrix MRL ID ", 0, kLeft}, {" MRL", 800, kRight},
    {" HQ LOQ", 800, kRight},      {" Unit", 1200, kCentre},
    {" Detected", 800, kRight},    {" Apply Detection", 1000, kCentre},
    {" Apply MRL", 1000, kCentre}, {" Half MRL", 1000, kCentre},
};

// The grid shows methods as code + "-->" + name; the lines keep the name alone.
QString methodText(const workflow::AnalysisLineFields& line)
{
    return line.MethodCode + QStringLiteral("-->") + line.MethodDetail;
}

QString limit(const std::optional<double>& value)
{
    // Fixed notation is asked for because the default format would turn 0.00001 into "1e-05". 0.05
    // becomes "0.0500000000" before the zeros are trimmed.
    return value ? common::FormatTrimZeros(QString::number(*value, 'f', 10)) : QString();
}

template <typename T>
QString optionalNumber(const std::optional<T>& value)
{
    return value ? QString::number(*value) : QString();
}

// Columns 6 to 15, alike for lines and members.
QString commonText(const workflow::AnalysisLineFields& line, int column)
{
    switch (column) {
    case 6:
        return workflow::StatusCodeToText(line.Status);
    case 7:
        return line.Iso;
    case 8:
        return optionalNumber(line.MatrixMrlId);
    case 9:
        return limit(line.MrlValue);
    case 10:
        return limit(line.HqLoqValue);
    case 11:
        return line.UnitValue;
    case 12:
        return optionalNumber(line.DetectedValue);
    case 13:
        return line.ApplyDetection;
    case 14:
        return line.ApplyMrl;
    case 15:
        return line.HalfMrl;
    default:
        return {};
    }
}

const QString kNotAvailable = QStringLiteral("N/A");

QString lineText(const workflow::TestLineRecord& line, int lineIndex, int column)
{
    const QString blank = QStringLiteral(" ");
    switch (column) {
    case 1:
        // Counts from 1 and pads to three digits: index 0 gives "001", index 11 gives "012". From
        // index 999 on the number simply grows to four digits.
        return QStringLiteral("%1").arg(lineIndex + 1, 3, 10, QLatin1Char('0'));
    case 2:
        return blank + line.Name;
    case 3:
        return blank + methodText(line);
    case 4:
        // An analyst of "N/A" and, below, an amount of 0 show as an empty cell on a line. Member
        // rows have no such exception and show both as they are.
        return line.AnalystName == kNotAvailable ? blank : blank + common::ProperCase(line.AnalystName);
    case 5:
        return line.Amount == 0 ? blank : blank + common::PriceText(line.Amount);
    default:
        return blank + commonText(line, column);
    }
}

QString memberText(const workflow::TestDetailRecord& member, int column)
{
    const QString blank = QStringLiteral(" ");
    switch (column) {
    case 1:
        // Members carry no number of their own; only lines are counted in this column.
        return {};
    case 2:
        return QStringLiteral("      ") + QChar(0x2022) + QStringLiteral("   ") + member.ItemName;
    case 3:
        return blank + methodText(member);
    case 4:
        return blank + common::ProperCase(member.AnalystName);
    case 5:
        return blank + common::PriceText(double(member.Amount));
    default:
        return blank + commonText(member, column);
    }
}

} // namespace

// Keeps a reference to the list, not a copy, so the list must outlive the model.
WorkLinesModel::WorkLinesModel(const QList<workflow::TestLineRecord>& lines, QObject* parent)
    : QAbstractTableModel(parent), m_lines(lines)
{
    refill();
}

void WorkLinesModel::refill()
{
    beginResetModel();
    m_rows = WorkLineRows(m_lines);
    // At least one tick is kept, even without rows. With an empty list m_rows has 0 entries and
    // m_ticked has 1, which gives the blank row: rowCount counts the ticks, while lineAt looks in
    // m_rows and finds nothing.
    m_ticked.assign(std::size_t(std::max<qsizetype>(m_rows.size(), 1)), false);
    endResetModel();
}

int WorkLinesModel::columnWidth(int column)
{
    return column >= 0 && column < kColumns ? widgets::widthOfTwips(kGridColumns[column].twips) : 0;
}

std::optional<WorkLineRow> WorkLinesModel::lineAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows.at(row);
}

bool WorkLinesModel::isTicked(int row) const
{
    // Tested against the ticks and not the rows, so the blank row can be ticked too; callers find
    // out through lineAt that no line stands behind it.
    return row >= 0 && std::size_t(row) < m_ticked.size() && m_ticked[std::size_t(row)];
}

void WorkLinesModel::setAllTicked(bool ticked)
{
    std::fill(m_ticked.begin(), m_ticked.end(), ticked);
    // rowCount() is at least 1 after any refill, so the last index is a real cell.
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

int WorkLinesModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0, as Qt expects of flat models.
    return parent.isValid() ? 0 : int(m_ticked.size());
}

int WorkLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant WorkLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= kColumns)
        return {};
    // The tick column answers the check state alone; without text the view draws just the box.
    if (index.column() == 0)
        return role == Qt::CheckStateRole ? QVariant(isTicked(index.row()) ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(kGridColumns[index.column()].alignment);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const std::optional<WorkLineRow> at = lineAt(index.row());
    if (!at)
        return {};
    const workflow::TestLineRecord& line = m_lines.at(at->line);
    return at->member ? memberText(line.Details.at(*at->member), index.column())
                      : lineText(line, at->line, index.column());
}

QVariant WorkLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kGridColumns[section].header);
    return {};
}

Qt::ItemFlags WorkLinesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == 0 ? flags | Qt::ItemIsUserCheckable : flags;
}

bool WorkLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // The same vector that isTicked reads is written here. Views send the check state as a number,
    // hence the comparison with Qt::Checked.
    m_ticked[std::size_t(index.row())] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

} // namespace pelmora::registration::ui
