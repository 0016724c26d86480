#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::masterdata {

// The sample types (table sample): listed by code with their commodity, the placeholder 'N/A'
// never listed; a type that a job line, an analysis item or an item group names is kept.
workflow::MasterTable sampleTypeTable();

} // namespace pelmora::masterdata
