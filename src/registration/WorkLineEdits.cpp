/*
 * Changes the working lines in memory and reports whether, or how many, rows were changed. The
 * flag and ISO edits first let ChosenWorkLineRows turn the ticked rows into target rows and then
 * write to each one through fieldsOf. The exchanges and the hand pricing return false before
 * writing when there is nothing to do.
 */
#include "registration/WorkLineEdits.h"
#include "workflow/StatusCodes.h"

namespace pelmora::registration {

namespace {

bool isIndexOf(qsizetype size, int index)
{
    return index >= 0 && index < size;
}

// The row's indexes are not checked here, so they must come from the same list, as those of
// ChosenWorkLineRows do. The reference points into the list and holds only until lines or members
// are added or removed.
workflow::AnalysisLineFields& fieldsOf(QList<workflow::TestLineRecord>& lines, const WorkLineRow& row)
{
    workflow::TestLineRecord& line = lines[row.line];
    if (row.member)
        return line.Details[*row.member];
    return line;
}

} // namespace

bool ExchangeWorkLines(QList<workflow::TestLineRecord>& lines, int s, int t)
{
    if (s == t || !isIndexOf(lines.size(), s) || !isIndexOf(lines.size(), t))
        return false;
    lines.swapItemsAt(s, t);
    return true;
}

bool ExchangeGroupMembers(QList<workflow::TestLineRecord>& lines, int line, int a, int b)
{
    if (!isIndexOf(lines.size(), line))
        return false;
    auto& members = lines[line].Details;
    if (a == b || !isIndexOf(members.size(), a) || !isIndexOf(members.size(), b))
        return false;
    members.swapItemsAt(a, b);
    return true;
}

bool PriceLineByHand(workflow::TestLineRecord& line, bool atGroupPrice, double amount)
{
    const QString type = atGroupPrice ? QStringLiteral("Y") : QStringLiteral("N");
    // The amounts are compared exactly, so the smallest difference counts as a change.
    if (line.PirceGroupType == type && line.Amount == amount)
        return false;
    line.PirceGroupType = type;
    line.Amount = amount;
    return true;
}

QList<WorkLineRow> ChosenWorkLineRows(const QList<workflow::TestLineRecord>& lines, const QList<WorkLineRow>& ticked,
                                      WorkLineGate gate)
{
    const auto passes = [gate](const workflow::AnalysisLineFields& fields) { return !gate || gate(fields); };
    QList<WorkLineRow> chosen;
    // Walking the grid's rows instead of the ticks gives each row at most once, in display order,
    // and drops ticks that match no row.
    for (const WorkLineRow& row : WorkLineRows(lines)) {
        const workflow::TestLineRecord& line = lines.at(row.line);
        // Worked out again on each member row: a ticked line that fails the gate brings no
        // members, yet a member ticked itself can still be chosen.
        const bool lineChosen = ticked.contains(WorkLineRow{row.line, std::nullopt}) && passes(line);
        const bool rowTicked = ticked.contains(row);
        if (!row.member) {
            if (lineChosen)
                chosen << row;
            continue;
        }
        if ((lineChosen || rowTicked) && passes(line.Details.at(*row.member)))
            chosen << row;
    }
    return chosen;
}

bool MrlFlagsMayChange(const workflow::AnalysisLineFields& fields)
{
    static const QStringList open = {workflow::status::SampleEntered, workflow::status::Processing,
                                     workflow::status::ResultEntered, workflow::status::ReworkedResult};
    return fields.MatrixMrlId && open.contains(fields.Status);
}

int ApplyMrlFlags(QList<workflow::TestLineRecord>& lines, const QList<WorkLineRow>& ticked, bool applyDetection,
                  bool applyMrl)
{
    const QString detection = applyDetection ? QStringLiteral("Y") : QStringLiteral("N");
    const QString mrl = applyMrl ? QStringLiteral("Y") : QStringLiteral("N");
    int changed = 0;
    // A chosen row is counted even when it already held these values.
    for (const WorkLineRow& row : ChosenWorkLineRows(lines, ticked, &MrlFlagsMayChange)) {
        workflow::AnalysisLineFields& fields = fieldsOf(lines, row);
        fields.ApplyDetection = detection;
        fields.ApplyMrl = mrl;
        ++changed;
    }
    return changed;
}

int ApplyIsoMarks(QList<workflow::TestLineRecord>& lines, const QList<WorkLineRow>& ticked, const IsoMarkChoice& marks)
{
    // With no marks chosen this is an empty text, and together with the empty id list it clears
    // what the rows had.
    const QString names = marks.names.join(QLatin1Char(','));
    int changed = 0;
    for (const WorkLineRow& row : ChosenWorkLineRows(lines, ticked)) {
        workflow::AnalysisLineFields& fields = fieldsOf(lines, row);
        fields.Iso = names;
        fields.IdIso = marks.ids;
        ++changed;
    }
    return changed;
}

} // namespace pelmora::registration
