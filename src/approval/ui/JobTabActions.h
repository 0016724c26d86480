#pragma once

#include "approval/JobApproval.h"

#include <QObject>
#include <functional>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::approval::ui {

class JobTab;

// Approve and Cancel of the lab-manager or final tab, on the ticked jobs of its list. Every click asks
// its question before anything is written, checks the button rule and the user's tab again, and
// writes one transaction per job (JobApproval). The first job that fails is rolled back and shown
// under "Error!"; the jobs before it stay, the later ones are not processed. Jobs that another user
// moved meanwhile are named after the run. A job the approval rights refuse stops the run with their
// refusal. The click ends with the refresh of the whole screen.
class JobTabActions : public QObject {
    Q_OBJECT
public:
    JobTabActions(JobTab& tab, common::AppState& state, std::function<void()> refreshScreen);

    void cmd_approve_Click();
    void cmd_cancel_Click();

private:
    bool mayAct(bool approve) const;
    bool anyJobTicked() const;
    // Runs the action on every ticked job, one job at a time, until one fails.
    void runOnTickedJobs(const std::function<JobRun(const JobTarget&)>& action);

    JobTab& m_tab;
    common::AppState& m_state;
    std::function<void()> m_refreshScreen;
};

} // namespace pelmora::approval::ui
