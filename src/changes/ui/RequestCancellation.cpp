/*
 * Confirms with the user, checks the right to cancel and then lets the store do the work, using
 * the request's kind and id. A "No" or a missing right ends the call silently before the database
 * is touched.
 */
#include "changes/ui/RequestCancellation.h"

#include "changes/ChangeRequestStore.h"
#include "changes/ChangeRights.h"
#include "common/AppState.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

namespace pelmora::changes::ui {

void CancelWaitingRequest(common::AppState& state, const WaitingRequest& request, const QString& errorTitle)
{
    if (!widgets::ask({QStringLiteral("Confirm Cancel"),
                       QStringLiteral("Are you sure you want to cancel this request ?    "),
                       widgets::MessageKind::InformationQuestion}))
        return;
    if (!ChangeRights::mayCancel(state.CurrentRoleCode, state.CurrentStaffId, request.requestedBy))
        return;
    // Starts as Cancelled so that an action which fails before assigning it cannot raise the
    // changed-by-others warning as well.
    CancelOutcome outcome = CancelOutcome::Cancelled;
    if (widgets::RunAction(
            errorTitle,
            [&] { outcome = ChangeRequestStore(state.db()).cancel(request.kind, request.id, state.CurrentStaffId); })
        && outcome == CancelOutcome::ChangedByOthers)
        widgets::WarnChangedByOthers({request.sampleNo});
}

} // namespace pelmora::changes::ui
