#pragma once

#include "workflow/RuleTable.h"

namespace pelmora::information {

// What the information window lets a role see and do: the three report and expiry tabs (the
// "Information" and certificate tabs are open to every role), the jump to the registration screen
// and the expiry of samples.
enum class InformationAction {
    InternalReportTab,
    SalesSummaryTab,
    ExpiredSampleTab,
    GoToApplication,
    Expire,
};

const workflow::RuleTable<InformationAction>& InformationRights();

} // namespace pelmora::information
