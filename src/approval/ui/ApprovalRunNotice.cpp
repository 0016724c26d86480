/*
 * Turns the outcome of an approval into messages: a refusal ends in false, while skipped samples
 * bring a warning and still count as a run that went through.
 */
#include "approval/ui/ApprovalRunNotice.h"

#include "approval/ApprovalService.h"
#include "widgets/MessageBoxes.h"

namespace pelmora::approval::ui {

bool ReportApprovalRun(const ApprovalRun& run)
{
    if (run.refusal) {
        widgets::ShowWarning(*run.refusal);
        return false;
    }
    if (!run.skippedSamples.isEmpty())
        widgets::WarnChangedByOthers(run.skippedSamples);
    return true;
}

} // namespace pelmora::approval::ui
