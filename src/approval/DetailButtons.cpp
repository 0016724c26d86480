/*
 * Turns a status code and a user's rights into button flags: all start false, cancel, the note and
 * the MRL print are set for any code, and the branch for the code then raises approve and rework,
 * so an unlisted code leaves both off.
 */
#include "approval/DetailButtons.h"

#include "approval/ApprovalRights.h"

namespace pelmora::approval {

DetailButtonStates ApplyDetailButtonStates(const QString& statusCode, const ApprovalActor& user)
{
    const DetailApproval approval = DetailApprovalFor(user, statusCode);
    const bool finalApproval = approval == DetailApproval::Final;
    const auto is = [&](const char* code) { return statusCode == QLatin1String(code); };
    DetailButtonStates states;
    states.cancel = !is("C") && MayTake(user, ApprovalAction::LabCancel);
    states.sampleEnteredNote = is("SE");
    states.mrlPrint = is("A") || is("FA") || is("C");
    const bool mayRework = MayTake(user, ApprovalAction::LabRework);
    if (is("RE") || is("AR")) {
        states.approve = approval != DetailApproval::Nothing;
        states.rework = mayRework;
    } else if (is("RM")) {
        states.approve = approval != DetailApproval::Nothing;
    } else if (is("SE")) {
        // Only an assignment approval fits this status, so a user whose approval is the final one
        // gets no approve button.
        states.approve = approval == DetailApproval::Assignment;
    } else if (is("A")) {
        states.approve = finalApproval;
        states.rework = finalApproval && mayRework;
    }
    return states;
}

} // namespace pelmora::approval
