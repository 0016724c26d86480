#pragma once

#include "workflow/RuleTable.h"

#include <QString>

namespace pelmora::changes {

// The actions of the change-request screens that the rights decide.
enum class ChangeAction {
    MakeRequest, // send requests from the grid, OK of a request dialog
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
// sample-edit menu lets open the window ("AsstGM", "SSD", "LM", "Chm", "SM", "TL", "RC"); a waiting
// request is cancelled by the user who made it or by "SSD". Ask it when the buttons are set and
// again in every handler that writes.
class ChangeRights {
public:
    static const workflow::RuleTable<ChangeAction>& table();
    static bool mayRequest(const QString& roleCode) { return table().allows(roleCode, ChangeAction::MakeRequest); }
    static bool mayCancel(const QString& roleCode, qint64 staffId, qint64 requestedBy);
    // Result requests are decided by "AsstGM" (and "SSD").
    static bool mayDecideResults(const QString& roleCode) { return table().allows(roleCode, ChangeAction::DecideResult); }
    // Method requests are decided by "LM" (the first stage) and "AsstGM" (and "SSD", the final
    // stage); "RC" sees the lab manager's lists and decides nothing.
    static bool mayDecideMethods(const QString& roleCode) { return table().allows(roleCode, ChangeAction::DecideMethod); }
    // The sample-edit menu's buttons: every button for "AsstGM" and "SSD"; requests, the status
    // list and method decisions for "LM" and "RC"; requests and the status list for "Chm", "SM"
    // and "TL"; nothing for any other code.
    static const workflow::RuleTable<MenuEntry>& menu();
};

} // namespace pelmora::changes
