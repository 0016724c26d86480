/*
 * Turns a click on the tab's Approve or Cancel button into a run over the ticked jobs. A click
 * passes the button rule, then the tick check, then the question, and only then reaches
 * JobApproval through runOnTickedJobs, which hands over one JobTarget at a time. The service lives
 * on the handler's stack, and the lambdas that hold it by reference run before the handler
 * returns. A click that ends at one of the checks skips the refresh; a run that stopped early is
 * still followed by it.
 */
#include "approval/ui/JobTabActions.h"

#include "approval/ApprovalButtons.h"
#include "approval/ui/JobTab.h"
#include "common/AppState.h"
#include "db/DbError.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"

#include <QPushButton>

namespace pelmora::approval::ui {

namespace {

bool confirmed(const char* question)
{
    return widgets::ask(
        {QStringLiteral("Confirm"), QString::fromLatin1(question), widgets::MessageKind::InformationQuestion});
}

} // namespace

// The tab is the QObject parent and deletes this object with itself, so m_tab needs no null check.
// The state and whatever refreshScreen captures must live as long as the tab.
JobTabActions::JobTabActions(JobTab& tab, common::AppState& state, std::function<void()> refreshScreen)
    : QObject(&tab), m_tab(tab), m_state(state), m_refreshScreen(std::move(refreshScreen))
{
    connect(m_tab.cmd_approve, &QPushButton::clicked, this, &JobTabActions::cmd_approve_Click);
    connect(m_tab.cmd_cancel, &QPushButton::clicked, this, &JobTabActions::cmd_cancel_Click);
}

// The actor is built anew from m_state at each click, so the rule is judged on the present user
// and button states. Example: approve false on the Japan tab asks for JpCancel.
bool JobTabActions::mayAct(bool approve) const
{
    const bool lab = m_tab.tab() == ApprovalTab::Lab;
    const ApprovalButton button = approve ? (lab ? ApprovalButton::LabApprove : ApprovalButton::JpApprove)
                                          : (lab ? ApprovalButton::LabCancel : ApprovalButton::JpCancel);
    return MayPress(m_tab.buttons(), button, ApprovalActorOf(m_state));
}

bool JobTabActions::anyJobTicked() const
{
    if (m_tab.jobs()->checkedCount() > 0)
        return true;
    widgets::ask(
        {QStringLiteral("Warning "), QStringLiteral("Please select job  "), widgets::MessageKind::InformationQuestion});
    return false;
}

void JobTabActions::runOnTickedJobs(const std::function<JobRun(const JobTarget&)>& action)
{
    // The targets are collected before the first action runs, so each job carries the status that
    // the list showed at the start of the run.
    std::vector<JobTarget> jobs;
    const widgets::QueryTableModel& list = *m_tab.jobs();
    for (qint64 id : list.checkedIds()) {
        const int row = list.rowOfId(id);
        jobs.push_back({id, list.valueAt(row, QStringLiteral("batch_no")).toString(),
                        list.valueAt(row, QStringLiteral("status")).toString().trimmed()});
    }
    QStringList changedByOthers;
    {
        // The inner block ends the busy cursor's life before the message about changed jobs
        // appears.
        const widgets::BusyCursor busy;
        for (const JobTarget& job : jobs) {
            try {
                const JobRun run = action(job);
                // An action that returns Refused must also fill refusal, which is dereferenced
                // here without a test.
                if (run.outcome == JobOutcome::Refused) {
                    widgets::ShowWarning(*run.refusal);
                    break;
                }
                // This outcome does not stop the loop: if the second of three jobs was changed,
                // the third still runs and the second is named at the end.
                if (run.outcome == JobOutcome::ChangedByOthers)
                    changedByOthers << job.jobNo;
            } catch (const db::DbError& error) {
                widgets::tell({QStringLiteral("Error!"),
                               job.jobNo + QStringLiteral(": ") + error.driverText().section(QLatin1Char('\n'), 0, 0),
                               widgets::MessageKind::Warning});
                break;
            }
        }
    }
    if (!changedByOthers.isEmpty())
        widgets::WarnChangedByOthers(changedByOthers);
}

void JobTabActions::cmd_approve_Click()
{
    if (!mayAct(true) || !anyJobTicked())
        return;
    JobApproval service(m_state.db(), ApprovalActorOf(m_state));
    if (m_tab.tab() == ApprovalTab::Lab) {
        // On the lab tab only sample-entered jobs can be approved; under another status the click
        // ends without a question or message.
        if (m_tab.statusTab() != kSampleEnteredTab || !confirmed("Are you sure you want to  approve assignment ?    "))
            return;
        runOnTickedJobs([&](const JobTarget& job) { return service.approveAssignment(job); });
    } else {
        if (!confirmed("Are you sure you want to Final Approve ?    "))
            return;
        runOnTickedJobs([&](const JobTarget& job) { return service.finalApprove(job); });
    }
    m_refreshScreen();
}

void JobTabActions::cmd_cancel_Click()
{
    if (!mayAct(false) || !anyJobTicked())
        return;
    JobApproval service(m_state.db(), ApprovalActorOf(m_state));
    if (m_tab.tab() == ApprovalTab::Japan) {
        if (!confirmed("Are you sure you want to cancel job ?    "))
            return;
        runOnTickedJobs([&](const JobTarget& job) { return service.cancelJob(job, CancelFrom::FinalTab); });
        // Set before the refresh, because a search reads m_statusTab when it runs.
        m_tab.listStatusTab(kCanceledJobTab); // the cancelled jobs; the status tabs stay where they are
        m_refreshScreen();
        return;
    }
    // On the lab tab the listed status decides what is cancelled: the assignment for
    // sample-entered jobs, the job itself under the other statuses.
    if (m_tab.statusTab() == kSampleEnteredTab) {
        if (!confirmed("Are you sure you want to  cancel assignment ?    "))
            return;
        runOnTickedJobs([&](const JobTarget& job) { return service.cancelAssignment(job); });
    } else {
        if (!confirmed("Are you sure you want to  cancel job ?    "))
            return;
        runOnTickedJobs([&](const JobTarget& job) { return service.cancelJob(job, CancelFrom::LabTab); });
    }
    m_refreshScreen();
}

} // namespace pelmora::approval::ui
