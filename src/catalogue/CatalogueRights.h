#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::catalogue {

// Who may save and delete on the ANALYSIS ITEMS screen: only the roles SystemSupport and Receptionist (exactly).
// Every role may search, browse and print.
const workflow::MasterRights& catalogueRights();

} // namespace pelmora::catalogue
