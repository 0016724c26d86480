#include "documents/ui/MilestoneGridModel.h"

#include "common/DateTexts.h"
#include "workflow/StatusVocabulary.h"

#include <QCollator>
#include <algorithm>

namespace pelmora::documents::ui {

namespace {

struct ColumnLayout {
    const char* header;
    int twips;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kDefault = Qt::AlignLeft | Qt::AlignVCenter;

const ColumnLayout kLayout[MilestoneColumnCount] = {
    {"", 400, kRight},
    {"...", 250, Qt::AlignCenter},
    {"Batch No.", 1100, kLeft},
    {"Sample ID", 900, kCentre},
    {"Batch Status", 1300, kDefault},
    {"Received Date", 1200, kCentre},
    {"Approve Date", 1200, kCentre},
    {"Req. Doc.", 800, kCentre},
    {"Raw Data Submitted", 1600, kCentre},
    {"Sending to Cert.", 1600, kCentre},
    {"Receive Original Cert.", 1600, kCentre},
    {"Sending Mail", 1600, kCentre},
    {"Remark", 2200, kLeft},
    {"Raw Data edited by", 2200, kLeft},
    {"Sending to Cert. edited by", 2200, kLeft},
    {"Receive Original edited by", 2200, kLeft},
    {"Sending Mail edited by", 2200, kLeft},
};

QString dateText(const std::optional<QDate>& date)
{
    return date ? common::ScreenDate(*date) : QString();
}

std::optional<QDate> dateOf(const MilestoneRow& row, int column)
{
    switch (column) {
    case ReceivedColumn:
        return row.receiveDate;
    case ApprovedColumn:
        return row.approveDate;
    default:
        if (const std::optional<Milestone> milestone = milestoneOf(column); milestone && *milestone != Milestone::Remark)
            return row.working.date(*milestone);
        return std::nullopt;
    }
}

bool isDateColumn(int column)
{
    return column == ReceivedColumn || column == ApprovedColumn || (column >= RawColumn && column <= SendMailColumn);
}

} // namespace

std::optional<Milestone> milestoneOf(int column)
{
    switch (column) {
    case RawColumn:
        return Milestone::Raw;
    case SendCerColumn:
        return Milestone::SendCer;
    case ReceiveOriColumn:
        return Milestone::ReceiveOri;
    case SendMailColumn:
        return Milestone::SendMail;
    case RemarkColumn:
        return Milestone::Remark;
    default:
        return std::nullopt;
    }
}

int columnOf(Milestone milestone)
{
    return milestone == Milestone::Remark ? RemarkColumn : RawColumn + int(milestone);
}

MilestoneGridModel::MilestoneGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int MilestoneGridModel::columnTwips(int column)
{
    return kLayout[column].twips;
}

void MilestoneGridModel::setRows(QList<MilestoneRow> rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (MilestoneRow& row : rows)
        m_rows.append({std::move(row), false});
    endResetModel();
}

QList<MilestoneRow> MilestoneGridModel::rows() const
{
    QList<MilestoneRow> samples;
    samples.reserve(m_rows.size());
    for (const GridRow& row : m_rows)
        samples.append(row.sample);
    return samples;
}

void MilestoneGridModel::rowsChanged(int first, int last)
{
    if (first <= last)
        emit dataChanged(index(first, 0), index(last, MilestoneColumnCount - 1));
}

void MilestoneGridModel::toggleMark(int row)
{
    m_rows[row].marked = !m_rows[row].marked;
    rowsChanged(row, row);
}

void MilestoneGridModel::setAllMarked(bool marked)
{
    for (GridRow& row : m_rows)
        row.marked = marked;
    rowsChanged(0, int(m_rows.size()) - 1);
}

void MilestoneGridModel::fillMarked(const MilestoneFill& fill)
{
    for (GridRow& row : m_rows) {
        if (!row.marked)
            continue;
        for (int i = 0; i < kMilestoneDates; ++i) {
            if (fill.dates[std::size_t(i)])
                row.sample.working.dates[std::size_t(i)] = fill.dates[std::size_t(i)];
        }
        row.sample.working.remark = fill.remark;
        row.marked = false;
    }
    rowsChanged(0, int(m_rows.size()) - 1);
}

void MilestoneGridModel::restoreMarked()
{
    for (GridRow& row : m_rows) {
        if (!row.marked)
            continue;
        row.sample.working = row.sample.loaded;
        row.marked = false;
    }
    rowsChanged(0, int(m_rows.size()) - 1);
}

void MilestoneGridModel::sortByColumn(int column, Qt::SortOrder order)
{
    QCollator numeric;
    numeric.setNumericMode(true);
    const auto less = [&](const GridRow& a, const GridRow& b) {
        if (column == RowNumberColumn)
            return false;  // the place in the list: already in order
        if (column == MarkColumn)
            return a.marked < b.marked;
        if (isDateColumn(column))
            return dateOf(a.sample, column).value_or(QDate()) < dateOf(b.sample, column).value_or(QDate());
        return numeric.compare(text(a, column), text(b, column)) < 0;
    };
    emit layoutAboutToBeChanged();
    if (order == Qt::AscendingOrder)
        std::stable_sort(m_rows.begin(), m_rows.end(), less);
    else
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const GridRow& a, const GridRow& b) { return less(b, a); });
    emit layoutChanged();
}

int MilestoneGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MilestoneGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : MilestoneColumnCount;
}

QString MilestoneGridModel::text(const GridRow& row, int column) const
{
    const MilestoneRow& sample = row.sample;
    switch (column) {
    case JobColumn:
        return sample.jobReference;
    case SampleColumn:
        return sample.sampleNo;
    case StatusColumn:
        return workflow::StatusCodeToText(sample.jobStatus);
    case DocColumn:
        return sample.docYn;
    case RemarkColumn:
        return sample.working.remark;
    case RawByColumn:
    case SendCerByColumn:
    case ReceiveOriByColumn:
    case SendMailByColumn:
        return sample.editedBy[std::size_t(column - RawByColumn)];
    default:
        return isDateColumn(column) ? dateText(dateOf(sample, column)) : QString();
    }
}

QVariant MilestoneGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const GridRow& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return index.column() == RowNumberColumn ? QString::number(index.row() + 1) : text(row, index.column());
    case Qt::CheckStateRole:
        if (index.column() == MarkColumn)
            return row.marked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(kLayout[index.column()].alignment);
    default:
        return {};
    }
}

bool MilestoneGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const std::optional<Milestone> milestone = milestoneOf(index.column());
    if (role != Qt::EditRole || !milestone || !index.isValid())
        return false;
    MilestoneValues& working = m_rows[index.row()].sample.working;
    if (*milestone == Milestone::Remark)
        working.remark = value.toString();
    else
        working.date(*milestone) = value.toDate().isValid() ? std::optional(value.toDate()) : std::nullopt;
    emit dataChanged(index, index);
    return true;
}

QVariant MilestoneGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= MilestoneColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kLayout[section].header);
    return {};
}

Qt::ItemFlags MilestoneGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (milestoneOf(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

} // namespace pelmora::documents::ui
