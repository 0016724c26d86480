#include "approval/DetailButtons.h"

#include "approval/ApprovalRights.h"

namespace pelmora::approval {

DetailButtonStates ApplyDetailButtonStates(const QString& statusCode, common::Role role)
{
    const DetailApproval approval = DetailApprovalFor(role, statusCode);
    const bool finalApproval = approval == DetailApproval::Final;
    const auto is = [&](const char* code) { return statusCode == QLatin1String(code); };
    DetailButtonStates states;
    states.cancel = !is("C");
    states.sampleEnteredNote = is("SE");
    states.mrlPrint = is("A") || is("FA") || is("C");
    if (is("RE") || is("AR")) {
        states.approve = approval != DetailApproval::Nothing;
        states.rework = true;
    } else if (is("RM")) {
        states.approve = approval != DetailApproval::Nothing;
    } else if (is("SE")) {
        states.approve = approval == DetailApproval::Assignment;
    } else if (is("A")) {
        states.approve = finalApproval;
        states.rework = finalApproval;
    }
    return states;
}

} // namespace pelmora::approval
