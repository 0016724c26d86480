#pragma once

namespace pelmora::approval {
struct ApprovalRun;
}

namespace pelmora::approval::ui {

// Tells the user what an approval left undone: the approval rights' refusal (nothing was
// written), or the sample IDs of the lines that another user changed meanwhile. False when the
// rights refused the approval.
bool ReportApprovalRun(const ApprovalRun& run);

} // namespace pelmora::approval::ui
