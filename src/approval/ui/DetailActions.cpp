/*
 * Carries out the three decision buttons of the detail window. A click first checks the button
 * rule, then asks its question, collects the ticked lines as targets and passes them to write(),
 * which runs the service call and reports the outcome. Only a write that went through announces
 * linesDecided and leads to a new search, except that approving an assignment searches again even
 * when its question is declined. The list model of the window holds the ticks, so they have to be
 * read before the search replaces the lines.
 */
#include "approval/ui/DetailActions.h"

#include "approval/DetailApprovalService.h"
#include "approval/ui/ApprovalRunNotice.h"
#include "approval/ui/DetailLinesModel.h"
#include "approval/ui/frmitemreworks.h"
#include "common/AppState.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "widgets/ScreenRefresh.h"

#include <QCheckBox>
#include <QPushButton>

namespace pelmora::approval::ui {

namespace {

bool confirmed(const char* title, const char* question)
{
    return widgets::ask(
        {QString::fromLatin1(title), QString::fromLatin1(question), widgets::MessageKind::InformationQuestion});
}

} // namespace

// The window is the QObject parent, so it deletes this object and the references to it stay valid
// until then.
DetailActions::DetailActions(frmitemreworks& window, common::AppState& state)
    : QObject(&window), m_window(window), m_state(state)
{
    connect(m_window.cmd_lab_approve, &QPushButton::clicked, this, &DetailActions::cmd_lab_approve_Click);
    connect(m_window.cmd_lab_rework, &QPushButton::clicked, this, &DetailActions::cmd_lab_rework_Click);
    connect(m_window.cmd_lab_cancel, &QPushButton::clicked, this, &DetailActions::cmd_lab_cancel_Click);
}

// Builds separate targets from the ticked rows, so the list may be refilled after the write
// without touching them.
std::vector<ApprovalTarget> DetailActions::tickedLines() const
{
    std::vector<ApprovalTarget> targets;
    for (const DetailLine* row : m_window.lines()->checkedLines())
        targets.push_back(TargetOf(row->line));
    return targets;
}

void DetailActions::refuseTeamLines()
{
    DetailLinesModel* model = m_window.lines();
    int refused = 0;
    // checkedRows returns a list of its own, so unticking rows inside the loop does not disturb
    // the iteration.
    for (const int row : model->checkedRows()) {
        const ApprovalLine& line = model->line(row).line;
        if (IsTeamResultEntered(line.status, line.teamLeader)) {
            model->setChecked(row, false);
            ++refused;
        }
    }
    if (refused > 0)
        widgets::ShowWarning(
            QStringLiteral("There are %1 team's items in 'Result Entered' status you can not approve ").arg(refused));
}

template <typename Write>
bool DetailActions::write(Write&& write)
{
    ApprovalRun run;
    // Inside the lambda, write is the parameter and not this method. The run is filled by
    // reference and keeps its default state if the action fails.
    const bool done = widgets::RunAction(QStringLiteral("Approval"), [&] {
        const widgets::BusyCursor busy;
        run = write(DetailApprovalService(m_state.db(), ApprovalActorOf(m_state)));
    });
    // The order matters: the run is reported only when the action succeeded. Skipped samples still
    // give true, a refusal gives false, and then linesDecided is not sent.
    const bool written = done && ReportApprovalRun(run);
    if (written)
        emit m_window.linesDecided();
    return written;
}

void DetailActions::searchAgain()
{
    const widgets::ScreenRefresh refresh;
    m_window.cmd_print_report2_Click();
}

bool DetailActions::anyTickedOrAsk() const
{
    if (!m_window.lines()->checkedRows().isEmpty())
        return true;
    confirmed("Warning ", "Please select items  ");
    return false;
}

void DetailActions::cmd_lab_approve_Click()
{
    // The rule is asked again with the status of the last search, so a click does not rely on the
    // button's enabled state alone.
    if (!ApplyDetailButtonStates(m_window.searchedStatus(), ApprovalActorOf(m_state)).approve)
        return;
    // Runs before the targets are collected, so the team lines it unticks are left out of the
    // approval.
    refuseTeamLines();
    const DetailApproval kind = DetailApprovalFor(ApprovalActorOf(m_state), m_window.searchedStatus());
    if (kind == DetailApproval::Assignment) {
        if (confirmed("Confirm", "Are you sure you want to approve assignment ?    ")) {
            const std::vector<ApprovalTarget> targets = tickedLines();
            if (!write([&](DetailApprovalService service) { return service.approveAssignment(targets); }))
                return;
        }
    } else {
        // The ticks are counted after refuseTeamLines, which may have cleared the last of them.
        // With three ticked lines that are all refused, the approval ends here.
        if (m_window.lines()->checkedRows().isEmpty()) {
            widgets::ShowWarning(QStringLiteral("Please select items  "));
            return;
        }
        if (!confirmed("Confirm ", " Are you sure to apporve items "))
            return;
        const std::vector<ApprovalTarget> targets = tickedLines();
        // Final approval and result approval share the question and the targets; only the service
        // call differs.
        if (!write([&](DetailApprovalService service) {
                return kind == DetailApproval::Final ? service.approveFinal(targets) : service.approveResults(targets);
            }))
            return;
    }
    searchAgain();
    m_window.Check1->setChecked(false);
    m_state.handOff.DialogAccepted = true;
}

void DetailActions::cmd_lab_rework_Click()
{
    if (!ApplyDetailButtonStates(m_window.searchedStatus(), ApprovalActorOf(m_state)).rework)
        return;
    const bool asstGm = m_state.CurrentRoleCode == common::Role::AssistantGeneralManager;
    // The tick check comes first, so the question is not asked for an empty selection.
    if (anyTickedOrAsk()
        && confirmed("Confirm ", asstGm ? " Are you sure to rework items" : " Are you sure to rework items ")) {
        const std::vector<ApprovalTarget> targets = tickedLines();
        if (write([&](DetailApprovalService service) { return service.rework(targets); }))
            searchAgain();
    }
    // Reached on each path past the button rule, also when the question is declined or the write
    // does not go through.
    m_state.handOff.DialogAccepted = true;
}

void DetailActions::cmd_lab_cancel_Click()
{
    if (!ApplyDetailButtonStates(m_window.searchedStatus(), ApprovalActorOf(m_state)).cancel)
        return;
    // Same order as for rework: ticks, question, targets, write, and a new search only after a
    // successful write.
    if (anyTickedOrAsk() && confirmed("Confirm ", " Are you sure you want to cancel items ")) {
        const std::vector<ApprovalTarget> targets = tickedLines();
        if (write([&](DetailApprovalService service) { return service.cancel(targets); }))
            searchAgain();
    }
    m_state.handOff.DialogAccepted = true;
}

} // namespace pelmora::approval::ui
