#pragma once

#include "registration/WorkLineLayout.h"
#include "workflow/TestLineRecord.h"

#include <QList>
#include <QString>

// Edits of the analysis selection's working lines that stay in memory until the job is saved:
// two lines or two members of a group line exchange places, a group line is priced by hand, and
// the MRL flags or ISO marks of the ticked rows are set. Lines and members count from 0.
namespace pelmora::registration {

// Lines s and t exchange places, each with its members; the others keep theirs. False (nothing
// changed) when s equals t or either is not a line of the list.
bool ExchangeWorkLines(QList<workflow::TestLineRecord>& lines, int s, int t);

// Members a and b of the line exchange places. False when a equals b or either is not a member.
bool ExchangeGroupMembers(QList<workflow::TestLineRecord>& lines, int line, int a, int b);

// The charged price of a line set by hand: "Y" when it counts as the group price, "N" when it is
// charged by its items. The catalogue price of the group stays. False when nothing changed.
bool PriceLineByHand(workflow::TestLineRecord& line, bool atGroupPrice, double amount);

// The rows that a flag button changes: a ticked line row brings every member of its line, a
// ticked member row only itself. With a gate, a line brings its members only when it passes the
// gate itself, and every row changed must pass it.
using WorkLineGate = bool (*)(const workflow::AnalysisLineFields& fields);
QList<WorkLineRow> ChosenWorkLineRows(const QList<workflow::TestLineRecord>& lines, const QList<WorkLineRow>& ticked,
                                      WorkLineGate gate = nullptr);

// Whether the MRL flags of a line or member may be set: it carries an MRL matrix and its status
// is Sample Entered, Processing, Result Entered or Reworked Result.
bool MrlFlagsMayChange(const workflow::AnalysisLineFields& fields);

// Both MRL flags ("Y"/"N") of the chosen rows that may change. Returns how many rows changed.
int ApplyMrlFlags(QList<workflow::TestLineRecord>& lines, const QList<WorkLineRow>& ticked, bool applyDetection,
                  bool applyMrl);

// The ISO marks chosen in the mark list, in list order: short names and iso_master ids.
struct IsoMarkChoice {
    QStringList names;
    QList<qint64> ids;
};

// The chosen rows take exactly the given marks ("A,B" and their ids), whatever they had.
// Returns how many rows changed.
int ApplyIsoMarks(QList<workflow::TestLineRecord>& lines, const QList<WorkLineRow>& ticked, const IsoMarkChoice& marks);

} // namespace pelmora::registration
