#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::masterdata {

// The laboratory's instruments (table instrument): listed by code with the name of the staff
// member who saved each last (instruments without one are not listed); the 'N/A' row is never
// changed; an instrument that a sample type, a job line or a method names is kept.
workflow::MasterTable instrumentTable();

} // namespace pelmora::masterdata
