#pragma once

#include "approval/ApprovalTabs.h"
#include "workflow/RuleTable.h"

#include <QString>
#include <optional>

namespace pelmora::common {
struct AppState;
}

// Who may approve, rework or cancel what on the approval screen and in its detail window. Two
// things decide: the role code, by the rule table below, and the approval flags of the login, by
// the place an action is taken: its role tab (SeesRoleTab, TabOf) or the detail window
// (OpensDetailWindow). Who opens the screen at all is the toolbar's rule ("1:Approve" in
// ToolbarRights). The status of the listed lines decides the rest, in the button rules
// (ApplyApprovalButtonRule, ApplyDetailButtonStates), which ask MayTake for their role-dependent
// states. The services ask MayTake again and refuse before they write.
namespace pelmora::approval {

enum class ApprovalAction {
    ApproveResultAsTeamLeader, // team-leader tab: the results to "AR"
    ApproveResultAtOnce,       // team-leader tab: the results straight to "A", with the team leader's stamp
    ReworkAsTeamLeader,        // team-leader tab: "RR"
    ApproveAssignment,         // section-manager tab, "Sample Entered": the assignment
    ApproveApprovedResult,     // section-manager tab, "Approved Result": the lines to "A"
    ReworkAsManager,           // section-manager tab: "RM"
    LabAssignment,             // detail window, "Sample Entered": approve or cancel the assignment
    LabApproveResults,         // detail window: the lines to "A"
    FinalApprove,              // detail window: the lines to "FA", and the rework of approved lines
    LabRework,                 // detail window: "RM"
    LabCancel,                 // detail window: "C"
    JobAssignment,             // lab tab, "Sample Entered" jobs: approve or cancel the assignment
    LabCancelJob,              // lab tab: cancel jobs
    FinalApproveJob,           // final tab: the final approval of jobs
    FinalCancelJob,            // final tab: cancel jobs ("RJ")
};

//   ApproveResultAsTeamLeader   only TeamLeader
//   ApproveResultAtOnce         only SectionManager
//   LabAssignment               every role but AssistantGeneralManager
//   JobAssignment               every role but AssistantGeneralManager
//   LabApproveResults           every role but AssistantGeneralManager
//   FinalApprove                only AssistantGeneralManager
//   any other action            every role
// (SystemSupport takes every action; see RuleTable for unknown roles.)
const workflow::RuleTable<ApprovalAction>& ApprovalRights();

// The acting user as the session has it: the staff member stamped on what is written, the
// approval flags of the login and the role.
struct ApprovalActor {
    qint64 staffId = 0;
    bool labManager = false;
    bool sectionManager = false;
    bool teamLeader = false;
    bool finalApprover = false;
    common::Role role;
};

ApprovalActor ApprovalActorOf(const common::AppState& state);

// Whether the user sees a role tab: the team-leader tab with the team-leader flag, the
// section-manager tab with the section-manager flag, the lab tab with the lab-manager or the final
// approver's flag, the final tab with the final approver's flag; every tab for SystemSupport.
bool SeesRoleTab(ApprovalTab tab, const ApprovalActor& user);

// Whether the user may open the approval detail window: its Detail buttons lie on the lab tab and
// on the final tab, so the user sees one of them.
bool OpensDetailWindow(const ApprovalActor& user);

// The role tab whose flag an action needs; none for the detail window's actions, which need the
// window instead (OpensDetailWindow).
std::optional<ApprovalTab> TabOf(ApprovalAction action);

// The role may take the action, and the user sees its tab, or opens the detail window for the
// detail window's actions.
bool MayTake(const ApprovalActor& user, ApprovalAction action);

// Why the user may not take the action; nothing when MayTake.
std::optional<QString> RefusalOf(const ApprovalActor& user, ApprovalAction action);

// What Approve on the team-leader tab does for a role: the results straight to "A" when the role
// may (a section manager, SystemSupport), else to "AR" when it may (a team leader); else nothing.
enum class TeamLeaderTabApproval { ApprovedResult, Approved, Nothing };
TeamLeaderTabApproval TeamLeaderTabApprovalFor(common::Role role);

// What Approve of the detail window does, decided by the role and the status of the last search
// (never by the status box as it reads at the click): a role that may approve results approves the
// assignment of "Sample Entered" lines and the results of every other status; a role that may only
// give the final approval (AssistantGeneralManager) gives it; any other role nothing, and nothing
// either for a user who may not take that approval (MayTake: one who does not open the window).
enum class DetailApproval { Results, Assignment, Final, Nothing };
DetailApproval DetailApprovalFor(const ApprovalActor& user, const QString& searchedStatus);

} // namespace pelmora::approval
