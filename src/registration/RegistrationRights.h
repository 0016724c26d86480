#pragma once

#include "workflow/RuleTable.h"

namespace pelmora::registration {

// What a user may change on the registration window. The lab manager views jobs only; a role code
// that the system does not know gets the same view-only window.
enum class RegistrationAction {
    CopyJob,                 // cmd_copy_job
    GenerateSampleIds,       // cmd_jbi_gsn
    SaveJob,                 // Cmd_jbi_save, and the save question when the window closes
    DeleteJob,               // cmd_jbi_del
    ConfirmSample,           // cmd_reg_group
    NewSample,               // cmd_sam_new and the list's "New Sample"
    DeleteSample,            // cmd_sam_del and the list's "Delete Sample"
    CopySample,              // the list's "Copy Sample"
    RefreshMrl,              // cmd_refresh_mrl
    SplitCertificate,        // cmd_splitcer
    PickCustomer,            // cmd_jbl_cusid and Enter in the customer name
    PickCertificateCustomer, // cmd_inv_add
    PickBatchNo,             // cmdBatchno
    PickSampleId,            // cmdSampleID
};

class RegistrationRights {
public:
    static const workflow::RuleTable<RegistrationAction>& table();

    // True when the role may change nothing on the window.
    static bool isViewOnly(common::Role role);
};

} // namespace pelmora::registration
