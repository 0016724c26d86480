#include "approval/ApprovalRights.h"

#include "common/AppState.h"
#include "workflow/StatusCodes.h"

namespace pelmora::approval {

namespace {

using enum ApprovalAction;

QString describe(ApprovalAction action)
{
    switch (action) {
    case ApproveResultAsTeamLeader: return QStringLiteral("approve results as team leader");
    case ApproveResultAtOnce: return QStringLiteral("approve results on the team leader tab");
    case ReworkAsTeamLeader: return QStringLiteral("rework results as team leader");
    case ApproveAssignment: return QStringLiteral("approve assignments");
    case ApproveApprovedResult: return QStringLiteral("approve approved results");
    case ReworkAsManager: return QStringLiteral("rework results as manager");
    case LabAssignment: return QStringLiteral("approve or cancel assignments as lab manager");
    case LabApproveResults: return QStringLiteral("approve items as lab manager");
    case FinalApprove: return QStringLiteral("give the final approval");
    case LabRework: return QStringLiteral("rework items as lab manager");
    case LabCancel: return QStringLiteral("cancel items");
    case JobAssignment: return QStringLiteral("approve or cancel the assignment of jobs");
    case LabCancelJob: return QStringLiteral("cancel jobs as lab manager");
    case FinalApproveJob: return QStringLiteral("give jobs the final approval");
    case FinalCancelJob: return QStringLiteral("cancel jobs as final approver");
    }
    return {};
}

} // namespace

const workflow::RuleTable<ApprovalAction>& ApprovalRights()
{
    using Rules = workflow::RuleTable<ApprovalAction>;
    static const Rules rules{
        Rules::allowOnly(ApproveResultAsTeamLeader, {QStringLiteral("TL")}),
        Rules::allowOnly(ApproveResultAtOnce, {QStringLiteral("SM")}),
        Rules::deny(LabAssignment, {QStringLiteral("AsstGM")}),
        Rules::deny(JobAssignment, {QStringLiteral("AsstGM")}),
        Rules::deny(LabApproveResults, {QStringLiteral("AsstGM")}),
        Rules::allowOnly(FinalApprove, {QStringLiteral("AsstGM")}),
    };
    return rules;
}

ApprovalActor ApprovalActorOf(const common::AppState& state)
{
    const auto yes = [](const QString& flag) { return flag == QLatin1String("Y"); };
    ApprovalActor user;
    user.staffId = state.CurrentStaffId;
    user.labManager = yes(state.LabManagerFlag);
    user.sectionManager = yes(state.SectionManagerFlag);
    user.teamLeader = yes(state.TeamLeaderFlag);
    user.finalApprover = yes(state.JapanManagerFlag);
    user.roleCode = state.CurrentRoleCode;
    return user;
}

bool SeesRoleTab(ApprovalTab tab, const ApprovalActor& user)
{
    if (user.roleCode.trimmed() == QLatin1String("SSD"))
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

bool MayTake(const ApprovalActor& user, ApprovalAction action)
{
    const std::optional<ApprovalTab> tab = TabOf(action);
    return ApprovalRights().allows(user.roleCode, action) && (!tab || SeesRoleTab(*tab, user));
}

std::optional<QString> RefusalOf(const ApprovalActor& user, ApprovalAction action)
{
    if (MayTake(user, action))
        return std::nullopt;
    return QStringLiteral("You are not allowed to %1.").arg(describe(action));
}

TeamLeaderTabApproval TeamLeaderTabApprovalFor(const QString& roleCode)
{
    if (ApprovalRights().allows(roleCode, ApproveResultAtOnce))
        return TeamLeaderTabApproval::Approved;
    if (ApprovalRights().allows(roleCode, ApproveResultAsTeamLeader))
        return TeamLeaderTabApproval::ApprovedResult;
    return TeamLeaderTabApproval::Nothing;
}

DetailApproval DetailApprovalFor(const QString& roleCode, const QString& searchedStatus)
{
    if (ApprovalRights().allows(roleCode, LabApproveResults))
        return searchedStatus == workflow::status::SampleEntered ? DetailApproval::Assignment : DetailApproval::Results;
    if (ApprovalRights().allows(roleCode, FinalApprove))
        return DetailApproval::Final;
    return DetailApproval::Nothing;
}

} // namespace pelmora::approval
