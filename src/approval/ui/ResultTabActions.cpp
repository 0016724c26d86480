/*
 * Carries out Approve and Rework on the ticked lines of a ResultTab. Both handlers take the same
 * path: check the right to act, require a tick, ask for confirmation, collect targets, run the
 * ApprovalService, report the outcome and finish. The first step that fails ends the click. The
 * tab supplies the lines, the status tab and the button states, while the user and the database
 * come from the application state at the time of the click.
 */
#include "approval/ui/ResultTabActions.h"

#include "approval/ApprovalService.h"
#include "approval/ui/ApprovalLinesModel.h"
#include "approval/ui/ApprovalRunNotice.h"
#include "approval/ui/ResultTab.h"
#include "common/AppState.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QPushButton>

namespace pelmora::approval::ui {

namespace {

bool confirmed(const char* question)
{
    return widgets::ask(
        {QStringLiteral("Confirm"), QString::fromLatin1(question), widgets::MessageKind::InformationQuestion});
}

} // namespace

// The tab becomes the QObject parent and deletes this object with itself, so it needs no other
// owner. The state must outlive both.
ResultTabActions::ResultTabActions(ResultTab& tab, common::AppState& state, std::function<void()> refreshScreen)
    : QObject(&tab), m_tab(tab), m_state(state), m_refreshScreen(std::move(refreshScreen))
{
    connect(m_tab.cmd_approve, &QPushButton::clicked, this, &ResultTabActions::cmd_approve_Click);
    connect(m_tab.cmd_rework, &QPushButton::clicked, this, &ResultTabActions::cmd_rework_Click);
}

// Picks one of four buttons from the action and the tab, then checks it against the current button
// states and an actor built afresh from the application state, so a change of user since the last
// search counts.
bool ResultTabActions::mayAct(bool approve) const
{
    const bool teamLeader = m_tab.tab() == ApprovalTab::TeamLeader;
    const ApprovalButton button = approve ? (teamLeader ? ApprovalButton::TlApprove : ApprovalButton::SmApprove)
                                          : (teamLeader ? ApprovalButton::TlRework : ApprovalButton::SmRework);
    return MayPress(m_tab.buttons(), button, ApprovalActorOf(m_state));
}

bool ResultTabActions::anyLineTicked() const
{
    if (!m_tab.lines()->checkedLines().empty())
        return true;
    // Only informs: the answer is ignored and the click ends either way.
    widgets::ask({QStringLiteral("Warning "), QStringLiteral("Please select items  "),
                  widgets::MessageKind::InformationQuestion});
    return false;
}

void ResultTabActions::cmd_approve_Click()
{
    if (!mayAct(true) || !anyLineTicked())
        return;

    // Settles what to write before the database is touched. On the team-leader tab the user's role
    // decides; on the section tab the status tab does, where entered samples lead to an assignment
    // approval and approved results to a result approval. Any other section status returns without
    // a question.
    enum class Approval { TeamLeader, Result, ResultWithTeamLeaderStamp, Assignment, Nothing };
    Approval approval = Approval::Nothing;
    if (m_tab.tab() == ApprovalTab::TeamLeader) {
        if (!confirmed("Are you sure you want to approve result ?    "))
            return;
        switch (TeamLeaderTabApprovalFor(m_state.CurrentRoleCode)) {
        case TeamLeaderTabApproval::ApprovedResult:
            approval = Approval::TeamLeader;
            break;
        case TeamLeaderTabApproval::Approved:
            approval = Approval::ResultWithTeamLeaderStamp;
            break;
        case TeamLeaderTabApproval::Nothing:
            break;
        }
    } else if (m_tab.statusTab() == kSampleEnteredTab) {
        if (!confirmed("Are you sure you want to approve assignment ?    "))
            return;
        approval = Approval::Assignment;
    } else if (m_tab.statusTab() == kApprovedResultTab) {
        if (!confirmed("Are you sure you want to approve result ?    "))
            return;
        approval = Approval::Result;
    } else {
        return;
    }

    // Collected after the confirmation, so the ticks count as they stand once the question is
    // answered.
    std::vector<ApprovalTarget> targets;
    for (const ApprovalLine* line : m_tab.lines()->checkedLines())
        targets.push_back(TargetOf(*line));
    ApprovalRun run;
    // The busy cursor lives inside the action, so it is gone before the outcome is reported.
    const bool done = widgets::RunAction(QStringLiteral("Approval"), [&] {
        const widgets::BusyCursor busy;
        ApprovalService service(m_state.db(), ApprovalActorOf(m_state));
        switch (approval) {
        case Approval::TeamLeader:
            run = service.approveResultsAsTeamLeader(targets);
            break;
        case Approval::Result:
            run = service.approveResults(targets, ApprovalService::TeamLeaderStamp::Without);
            break;
        case Approval::ResultWithTeamLeaderStamp:
            run = service.approveResults(targets, ApprovalService::TeamLeaderStamp::With);
            break;
        case Approval::Assignment:
            run = service.approveAssignment(targets);
            break;
        case Approval::Nothing:
            break;
        }
    });
    // A failed action skips both the report and the refresh, so the list and its ticks stay for
    // another try. The report's own result then decides whether the screen is refreshed.
    if (done && ReportApprovalRun(run))
        finish();
}

void ResultTabActions::cmd_rework_Click()
{
    if (!mayAct(false) || !anyLineTicked())
        return;
    if (!confirmed("Are you sure you want to rework result ?    "))
        return;

    std::vector<ApprovalTarget> targets;
    for (const ApprovalLine* line : m_tab.lines()->checkedLines())
        targets.push_back(TargetOf(*line));
    // Unlike approval, rework does not look at the status tab; only the role tab decides in whose
    // name it is done.
    const ReworkBy by = m_tab.tab() == ApprovalTab::TeamLeader ? ReworkBy::TeamLeader : ReworkBy::Manager;
    ApprovalRun run;
    if (!widgets::RunAction(QStringLiteral("Approval"),
                            [&] { run = ApprovalService(m_state.db(), ApprovalActorOf(m_state)).rework(targets, by); }))
        return;
    if (ReportApprovalRun(run))
        finish();
}

void ResultTabActions::finish()
{
    // The screen is refreshed first. Clearing "Check All" then unticks the model's lines through
    // its toggled signal, if the box was still ticked.
    m_refreshScreen();
    m_tab.checkAll->setChecked(false);
}

} // namespace pelmora::approval::ui
