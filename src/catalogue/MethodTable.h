#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::catalogue {

// The analysis methods (table method): code unique in upper case, name and short name required,
// an optional instrument, detail and denote texts; the "N/A" row is never changed. A method that an
// item, a group, a job line, a team, a filed document or a method change request names is kept.
workflow::MasterTable methodTable();

} // namespace pelmora::catalogue
