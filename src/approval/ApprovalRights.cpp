/*
 * Decides whether a user may take an approval action by joining two independent tests: the role
 * against a rule table, and the login flags against the place where the action is taken.
 * ApprovalActorOf copies the session into an ApprovalActor, and MayTake looks up the action's tab
 * with TabOf and applies both tests. RefusalOf turns a refusal into a message, while the two
 * functions at the end choose what an Approve button does.
 */
#include "approval/ApprovalRights.h"

#include "common/AppState.h"
#include "workflow/StatusCodes.h"

namespace pelmora::approval {

using enum common::Role::Code;

namespace {

using enum ApprovalAction;

// The phrase completes "You are not allowed to %1.", so it starts with a verb and has no full
// stop.
QString describe(ApprovalAction action)
{
    switch (action) {
    case ApproveResultAsTeamLeader:
        return QStringLiteral("approve results as team leader");
    case ApproveResultAtOnce:
        return QStringLiteral("approve results on the team leader tab");
    case ReworkAsTeamLeader:
        return QStringLiteral("rework results as team leader");
    case ApproveAssignment:
        return QStringLiteral("approve assignments");
    case ApproveApprovedResult:
        return QStringLiteral("approve approved results");
    case ReworkAsManager:
        return QStringLiteral("rework results as manager");
    case LabAssignment:
        return QStringLiteral("approve or cancel assignments as lab manager");
    case LabApproveResults:
        return QStringLiteral("approve items as lab manager");
    case FinalApprove:
        return QStringLiteral("give the final approval");
    case LabRework:
        return QStringLiteral("rework items as lab manager");
    case LabCancel:
        return QStringLiteral("cancel items");
    case JobAssignment:
        return QStringLiteral("approve or cancel the assignment of jobs");
    case LabCancelJob:
        return QStringLiteral("cancel jobs as lab manager");
    case FinalApproveJob:
        return QStringLiteral("give jobs the final approval");
    case FinalCancelJob:
        return QStringLiteral("cancel jobs as final approver");
    }
    return {};
}

} // namespace

const workflow::RuleTable<ApprovalAction>& ApprovalRights()
{
    using Rules = workflow::RuleTable<ApprovalAction>;
    // Built on the first call and shared afterwards. An action without an entry is open to every
    // role, so a new action that needs a limit must be entered here.
    static const Rules rules{
        Rules::allowOnly(ApproveResultAsTeamLeader, {TeamLeader}),
        Rules::allowOnly(ApproveResultAtOnce, {SectionManager}),
        Rules::deny(LabAssignment, {AssistantGeneralManager}),
        Rules::deny(JobAssignment, {AssistantGeneralManager}),
        Rules::deny(LabApproveResults, {AssistantGeneralManager}),
        Rules::allowOnly(FinalApprove, {AssistantGeneralManager}),
    };
    return rules;
}

ApprovalActor ApprovalActorOf(const common::AppState& state)
{
    ApprovalActor user;
    user.staffId = state.CurrentStaffId;
    user.labManager = state.LabManagerFlag;
    user.sectionManager = state.SectionManagerFlag;
    user.teamLeader = state.TeamLeaderFlag;
    user.finalApprover = state.JapanManagerFlag;
    user.role = state.CurrentRoleCode;
    return user;
}

// SystemSupport passes before any flag is looked at. A final approver without the lab-manager flag
// still sees both the lab and the final tab.
bool SeesRoleTab(ApprovalTab tab, const ApprovalActor& user)
{
    if (user.role == common::Role::SystemSupport)
        return true;
    switch (tab) {
    case ApprovalTab::TeamLeader:
        return user.teamLeader;
    case ApprovalTab::Section:
        return user.sectionManager;
    case ApprovalTab::Lab:
        return user.labManager || user.finalApprover;
    case ApprovalTab::Japan:
        return user.finalApprover;
    }
    return false;
}

bool OpensDetailWindow(const ApprovalActor& user)
{
    return SeesRoleTab(ApprovalTab::Lab, user) || SeesRoleTab(ApprovalTab::Japan, user);
}

// An empty result makes MayTake test for the detail window instead of a tab. A new tab action
// missing from this switch would therefore be checked against the wrong place.
std::optional<ApprovalTab> TabOf(ApprovalAction action)
{
    switch (action) {
    case ApproveResultAsTeamLeader:
    case ApproveResultAtOnce:
    case ReworkAsTeamLeader:
        return ApprovalTab::TeamLeader;
    case ApproveAssignment:
    case ApproveApprovedResult:
    case ReworkAsManager:
        return ApprovalTab::Section;
    case JobAssignment:
    case LabCancelJob:
        return ApprovalTab::Lab;
    case FinalApproveJob:
    case FinalCancelJob:
        return ApprovalTab::Japan;
    case LabAssignment:
    case LabApproveResults:
    case FinalApprove:
    case LabRework:
    case LabCancel:
        return std::nullopt;
    }
    return std::nullopt;
}

// Role and place must both agree. A SectionManager may take ApproveResultAtOnce by role, but that
// action belongs to the team-leader tab, so without the teamLeader flag the answer is still no.
bool MayTake(const ApprovalActor& user, ApprovalAction action)
{
    const std::optional<ApprovalTab> tab = TabOf(action);
    return ApprovalRights().allows(user.role, action) && (tab ? SeesRoleTab(*tab, user) : OpensDetailWindow(user));
}

std::optional<QString> RefusalOf(const ApprovalActor& user, ApprovalAction action)
{
    if (MayTake(user, action))
        return std::nullopt;
    return QStringLiteral("You are not allowed to %1.").arg(describe(action));
}

TeamLeaderTabApproval TeamLeaderTabApprovalFor(common::Role role)
{
    // The stronger approval is tested first because SystemSupport passes both tests and is to get
    // Approved. Just the role is looked at here; the tab's flag is left to MayTake.
    if (ApprovalRights().allows(role, ApproveResultAtOnce))
        return TeamLeaderTabApproval::Approved;
    if (ApprovalRights().allows(role, ApproveResultAsTeamLeader))
        return TeamLeaderTabApproval::ApprovedResult;
    return TeamLeaderTabApproval::Nothing;
}

DetailApproval DetailApprovalFor(const ApprovalActor& user, const QString& searchedStatus)
{
    const bool assignment = searchedStatus == workflow::status::SampleEntered;
    // The role alone picks the branch, and MayTake then adds the window test. A role that may
    // approve results but does not open the window gets Nothing and does not fall through to the
    // final approval. AssistantGeneralManager fails this first test and so gets Final whatever
    // status was searched, "Sample Entered" included.
    if (ApprovalRights().allows(user.role, LabApproveResults)) {
        if (assignment)
            return MayTake(user, LabAssignment) ? DetailApproval::Assignment : DetailApproval::Nothing;
        return MayTake(user, LabApproveResults) ? DetailApproval::Results : DetailApproval::Nothing;
    }
    return MayTake(user, FinalApprove) ? DetailApproval::Final : DetailApproval::Nothing;
}

} // namespace pelmora::approval
