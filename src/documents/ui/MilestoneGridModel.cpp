/*
 * Turns milestone rows into grid cells and back, and applies fills and restores to the marked
 * rows. setRows writes each sample into a row of text cells, edits change those cells through
 * setDate or setCell, and rows() rebuilds the samples from them, with the edited and the loaded
 * values side by side. The cells are thus the only store between loading and saving, and dates
 * pass through their screen text both ways. The date columns are addressed as RawColumn + i and
 * their editors as RawByColumn + i, so the column order matters throughout.
 */
#include "documents/ui/MilestoneGridModel.h"

#include "common/DateTexts.h"
#include "workflow/StatusVocabulary.h"

namespace pelmora::documents::ui {

namespace {

using widgets::MarkedGridCell;
using widgets::MarkedGridColumn;
using Order = widgets::MarkedGridOrder;

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;

// The entries stand in the order of MilestoneColumn, 17 in all, because the cells are addressed by
// those numbers; a column added here needs its enumerator at the same place. The editable ones are
// the four dates and the remark, the same five that milestoneOf knows.
QList<MarkedGridColumn> columns()
{
    const auto date = [](const char* header, int twips, bool editable) {
        return MarkedGridColumn{QString::fromLatin1(header), twips, kCentre, editable, Order::Date};
    };
    const auto text = [](const char* header, int twips, Qt::Alignment alignment, bool editable = false) {
        return MarkedGridColumn{QString::fromLatin1(header), twips, alignment, editable, Order::Natural};
    };
    return {
        {QString(), 400, kRight, false, Order::Kept},
        {QStringLiteral("..."), 250, Qt::AlignCenter, false, Order::Mark},
        text("Batch No.", 1100, kLeft),
        text("Sample ID", 900, kCentre),
        text("Batch Status", 1300, kLeft),
        date("Received Date", 1200, false),
        date("Approve Date", 1200, false),
        text("Req. Doc.", 800, kCentre),
        date("Raw Data Submitted", 1600, true),
        date("Sending to Cert.", 1600, true),
        date("Receive Original Cert.", 1600, true),
        date("Sending Mail", 1600, true),
        text("Remark", 2200, kLeft, true),
        text("Raw Data edited by", 2200, kLeft),
        text("Sending to Cert. edited by", 2200, kLeft),
        text("Receive Original edited by", 2200, kLeft),
        text("Sending Mail edited by", 2200, kLeft),
    };
}

QString dateText(const std::optional<QDate>& date)
{
    return date ? common::ScreenDate(*date) : QString();
}

// The way back from dateText: an empty or unreadable text gives no date.
std::optional<QDate> dateOf(const QString& text)
{
    const QDate date = common::DateLiteral(text);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// The milestone cells of a row, as the model holds them (the edited or the loaded ones).
using CellOf = std::function<MarkedGridCell(int column)>;

// The cell reader is passed in so that the same code collects the edited values and the loaded
// ones, which rows() gets from different calls.
MilestoneValues valuesOf(const CellOf& cell)
{
    MilestoneValues values;
    for (int i = 0; i < kMilestoneDates; ++i)
        values.dates[std::size_t(i)] = dateOf(cell(RawColumn + i).text);
    values.remark = cell(RemarkColumn).text;
    return values;
}

} // namespace

// Must stay the inverse of columnOf; the cell delegate relies on it to decide which columns can be
// edited.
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
    // Relies on the date milestones being numbered from 0 in column order: one with the value 2
    // lands in 8 + 2 = 10, ReceiveOriColumn.
    return milestone == Milestone::Remark ? RemarkColumn : RawColumn + int(milestone);
}

MilestoneGridModel::MilestoneGridModel(QObject* parent) : widgets::MarkedGridModel(columns(), MarkColumn, parent) {}

void MilestoneGridModel::setRows(QList<MilestoneRow> rows)
{
    QList<QList<MarkedGridCell>> cells;
    cells.reserve(rows.size());
    for (const MilestoneRow& sample : rows) {
        // The row starts with a default cell for every column, so the row number and the mark stay
        // unset here.
        QList<MarkedGridCell> row(MilestoneColumnCount);
        row[JobColumn].text = sample.jobReference;
        row[SampleColumn].text = sample.sampleNo;
        // The status cell shows the text but keeps the code as its key, and rows() reads the code
        // back from there.
        row[StatusColumn] = {workflow::StatusCodeToText(sample.jobStatus), sample.jobStatus};
        row[ReceivedColumn].text = dateText(sample.receiveDate);
        row[ApprovedColumn].text = dateText(sample.approveDate);
        row[DocColumn].text = sample.docYn;
        for (int i = 0; i < kMilestoneDates; ++i) {
            // Only the working values of the passed samples reach the cells; their loaded values
            // are not read.
            row[RawColumn + i].text = dateText(sample.working.dates[std::size_t(i)]);
            row[RawByColumn + i].text = sample.editedBy[std::size_t(i)];
        }
        row[RemarkColumn].text = sample.working.remark;
        cells.append(row);
    }
    widgets::MarkedGridModel::setRows(std::move(cells));
}

// Every field is read back from the cells, so a value that has no column in the grid would be lost
// between setRows and here.
QList<MilestoneRow> MilestoneGridModel::rows() const
{
    QList<MilestoneRow> samples;
    samples.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        MilestoneRow sample;
        sample.jobReference = cell(row, JobColumn);
        sample.sampleNo = cell(row, SampleColumn);
        sample.jobStatus = key(row, StatusColumn).toString();
        sample.receiveDate = dateOf(cell(row, ReceivedColumn));
        sample.approveDate = dateOf(cell(row, ApprovedColumn));
        sample.docYn = cell(row, DocColumn);
        // The key is left empty because valuesOf looks only at the text.
        sample.working = valuesOf([&](int column) { return MarkedGridCell{cell(row, column), {}}; });
        sample.loaded = valuesOf([&](int column) { return loaded(row, column); });
        for (int i = 0; i < kMilestoneDates; ++i)
            sample.editedBy[std::size_t(i)] = cell(row, RawByColumn + i);
        samples.append(sample);
    }
    return samples;
}

void MilestoneGridModel::setDate(int row, Milestone milestone, const std::optional<QDate>& date)
{
    setCell(row, columnOf(milestone), dateText(date));
}

void MilestoneGridModel::fillMarked(const MilestoneFill& fill)
{
    for (int row : markedRows()) {
        for (int i = 0; i < kMilestoneDates; ++i) {
            // A fill with only the raw data date set and an empty remark changes that date, leaves
            // the other three as they are and empties the remark.
            if (fill.dates[std::size_t(i)])
                setDate(row, kMilestones[std::size_t(i)], fill.dates[std::size_t(i)]);
        }
        setCell(row, RemarkColumn, fill.remark);
        setMarked(row, false);
    }
}

void MilestoneGridModel::restoreMarked()
{
    for (int row : markedRows()) {
        // The restored row also loses its mark, so a second call does nothing to it until it is
        // marked again.
        restoreLoaded(row);
        setMarked(row, false);
    }
}

} // namespace pelmora::documents::ui
