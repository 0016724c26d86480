#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::masterdata {

// The container kinds (table container): listed by code, the 'N/A' row listed but never changed;
// deleted without a look at other tables.
workflow::MasterTable containerTable();

} // namespace pelmora::masterdata
