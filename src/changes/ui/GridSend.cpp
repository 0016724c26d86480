/*
 * Turns the rows of the edit grid into change requests and sends them after the user agrees. Each
 * row is copied into an EditedRow, the plan made from all rows is checked for reasons to stop, and
 * only then is the store opened. Up to the confirmation nothing is written, and each early exit
 * returns false.
 */
#include "changes/ui/GridSend.h"

#include "changes/ChangeRequestSend.h"
#include "changes/ChangeRights.h"
#include "changes/ui/ChangeGridModel.h"
#include "common/AppState.h"
#include "common/DateTexts.h"
#include "common/ValueChecks.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

namespace pelmora::changes::ui {

namespace {

using Grid = ChangeGridModel;

// Text that gives no valid date counts as no old date, not as an error.
std::optional<QDate> gridDate(const QString& text)
{
    const QDate date = common::DateLiteral(text);
    return common::IsValidDate(date) ? std::optional<QDate>(date) : std::nullopt;
}

// The new values stay as typed, so that the plan can judge them and report a bad date; the old
// limits and date are parsed here.
EditedRow editedRow(const Grid& grid, int row)
{
    EditedRow edited;
    edited.sampleNo = grid.cell(row, Grid::SampleId);
    edited.line = {grid.line(row), grid.testItemId(row), grid.statusCode(row), {}};
    edited.newResult = grid.cell(row, Grid::EditedResult);
    edited.newUnit = grid.cell(row, Grid::EditedUnit);
    edited.newLod = grid.cell(row, Grid::EditedLod);
    edited.newLoq = grid.cell(row, Grid::EditedLoq);
    edited.newCommenceDate = grid.cell(row, Grid::EditedCommenceDate);
    edited.newMethod = grid.cell(row, Grid::EditedMethod);
    edited.note = grid.cell(row, Grid::Note);
    edited.old = {grid.cell(row, Grid::OldResult), grid.cell(row, Grid::OldUnit),
                  common::ParseNumber(grid.cell(row, Grid::OldLod)), common::ParseNumber(grid.cell(row, Grid::OldLoq)),
                  gridDate(grid.cell(row, Grid::OldCommenceDate))};
    edited.oldMethodId = grid.methodId(row);
    return edited;
}

void refuse(const QString& text)
{
    widgets::tell({QStringLiteral("information"), text, widgets::MessageKind::Warning});
}

} // namespace

bool SendGridRequests(common::AppState& state, const ChangeGridModel& grid, const QHash<QString, qint64>& methodIds)
{
    if (!ChangeRights::mayRequest(state.CurrentRoleCode))
        return false;
    QList<EditedRow> rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        rows.append(editedRow(grid, row));
    const SendPlan plan = ChangeRequestSend::plan(rows, methodIds);
    // The order decides which message the user sees: an unknown method is reported before an empty
    // request, and a bad date last. One such finding stops the whole grid, not just its row.
    if (plan.unknownMethod) {
        widgets::ShowWarning(QStringLiteral("Please select method from list "));
        return false;
    }
    if (plan.nothingAsked()) {
        refuse(QStringLiteral("No edited data request "));
        return false;
    }
    if (!plan.refusal().isEmpty()) {
        refuse(plan.refusal());
        return false;
    }
    if (plan.badDate) {
        widgets::WarnInvalidDate(QStringLiteral("Commenced date"));
        return false;
    }
    if (!widgets::ask(
            {QStringLiteral("result"),
             QStringLiteral("Are you sure you want to send edit data request %1 items ").arg(plan.requestedRows),
             widgets::MessageKind::InformationQuestion}))
        return false;
    SendReport report;
    widgets::RunAction(QStringLiteral("LOQ "), [&] {
        // Lives only inside the action, so the busy cursor is gone before the warning below
        // appears.
        const widgets::BusyCursor busy;
        ChangeRequestStore store(state.db());
        report = ChangeRequestSend::send(store, plan, state.CurrentStaffId);
    });
    // Both lists go into one arg() call, which fills %1 and %2 in a single pass, so a "%2" inside
    // a sample number would not be replaced. With nothing sent, the first line reads "Sent: none".
    if (!report.notSent.isEmpty()) {
        QString text = QStringLiteral("Sent: %1\n\nNot sent:\n%2")
                           .arg(report.sent.isEmpty() ? QStringLiteral("none") : report.sent.join(QStringLiteral(", ")),
                                report.notSent.join(QLatin1Char('\n')));
        widgets::ShowWarning(text);
    }
    // Rows that were not sent do not change the result: true is returned after the warning too.
    return true;
}

} // namespace pelmora::changes::ui
