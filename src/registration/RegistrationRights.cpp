/*
 * Keeps the window's rights in one deny table, built on the first call and shared by later ones,
 * and derives the view-only answer from it.
 */
#include "registration/RegistrationRights.h"

namespace pelmora::registration {

// An action without a row here has no deny rule, so a new action closed to the lab manager needs
// its own row.
const workflow::RuleTable<RegistrationAction>& RegistrationRights::table()
{
    using Rules = workflow::RuleTable<RegistrationAction>;
    using A = RegistrationAction;
    const QList<common::Role> labManager{common::Role::LabManager};
    static const Rules rules{
        Rules::deny(A::CopyJob, labManager),       Rules::deny(A::GenerateSampleIds, labManager),
        Rules::deny(A::SaveJob, labManager),       Rules::deny(A::DeleteJob, labManager),
        Rules::deny(A::ConfirmSample, labManager), Rules::deny(A::NewSample, labManager),
        Rules::deny(A::DeleteSample, labManager),  Rules::deny(A::CopySample, labManager),
        Rules::deny(A::RefreshMrl, labManager),    Rules::deny(A::SplitCertificate, labManager),
        Rules::deny(A::PickCustomer, labManager),  Rules::deny(A::PickCertificateCustomer, labManager),
        Rules::deny(A::PickBatchNo, labManager),   Rules::deny(A::PickSampleId, labManager),
    };
    return rules;
}

// SaveJob stands for the whole set, which holds only while a role that is denied saving is denied
// the other actions too.
bool RegistrationRights::isViewOnly(common::Role role)
{
    return table().denies(role, RegistrationAction::SaveJob);
}

} // namespace pelmora::registration
