#pragma once

#include "approval/ApprovalRights.h"

#include <QString>

// Which action buttons of the approval detail window may be used for the lines listed: decided by
// the status code that the last search was filtered on, what Approve does for the user's role
// (DetailApprovalFor: the final approval for AssistantGeneralManager) and whether the user may take
// each action at all (MayTake, the rule its service asks), never by the rows. The window shows the
// states after every search, and each action asks the same states again before it writes.
namespace pelmora::approval {

struct DetailButtonStates {
    bool approve = false;           // cmd_lab_approve
    bool cancel = false;            // cmd_lab_cancel
    bool rework = false;            // cmd_lab_rework
    bool sampleEnteredNote = false; // lbl_SE_Remark shown
    bool mrlPrint = false;          // cmd_lab_mrl

    bool operator==(const DetailButtonStates&) const = default;
};

//   code   final approval (AssistantGeneralManager)         other roles (LabManager, SystemSupport, ...)
//   SE     cancel, note                      approve, cancel, note
//   P      cancel                            cancel
//   RE, AR approve, cancel, rework           approve, cancel, rework
//   A      approve, cancel, rework, MRL      cancel, MRL
//   FA     cancel, MRL                       cancel, MRL
//   RM     approve, cancel                   approve, cancel
//   C      MRL                               MRL
//   any other code, the empty one included: cancel
// A role that may approve nothing here (a code outside the twelve) gets no approve, and a user who
// may not take an action (one who does not open the window) never gets its button.
DetailButtonStates ApplyDetailButtonStates(const QString& statusCode, const ApprovalActor& user);

} // namespace pelmora::approval
