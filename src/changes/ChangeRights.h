#pragma once

#include "workflow/RuleTable.h"

#include <QString>

namespace pelmora::changes {

// The actions of the change-request screens that the rights decide.
enum class ChangeAction {
    MakeRequest,  // send requests from the grid, OK of a request dialog
    DecideResult, // approve or deny result requests
    DecideMethod, // approve or deny method requests, at the stage of the role (DecisionStage.h)
};

// The windows of the sample-edit menu.
enum class MenuEntry {
    ChangeRequests,  // FrmChang
    RequestStatus,   // FrmAstatus
    MethodDecisions, // frmApproveMethod
    ResultDecisions, // FrmApprovedRull
};

// The one rule table of the change-request screens: requests are made by the roles that the
// sample-edit menu lets open the window (the assistant general manager, system support, the lab
// manager, chemists, section managers, team leaders, receptionists); a waiting request is
// cancelled by the user who made it or by system support. Ask it when the buttons are set and
// again in every handler that writes.
class ChangeRights {
public:
    static const workflow::RuleTable<ChangeAction>& table();
    static bool mayRequest(common::Role role) { return table().allows(role, ChangeAction::MakeRequest); }
    static bool mayCancel(common::Role role, qint64 staffId, qint64 requestedBy);
    // Result requests are decided by the assistant general manager (and system support).
    static bool mayDecideResults(common::Role role) { return table().allows(role, ChangeAction::DecideResult); }
    // Method requests are decided by the lab manager (the first stage) and the assistant general
    // manager (and system support, the final stage); receptionists see the lab manager's lists
    // and decide nothing.
    static bool mayDecideMethods(common::Role role) { return table().allows(role, ChangeAction::DecideMethod); }
    // The sample-edit menu's buttons: every button for the assistant general manager and system
    // support; requests, the status list and method decisions for the lab manager and
    // receptionists; requests and the status list for chemists, section managers and team leaders;
    // nothing for an unknown role.
    static const workflow::RuleTable<MenuEntry>& menu();
};

} // namespace pelmora::changes
