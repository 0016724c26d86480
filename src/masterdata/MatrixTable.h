#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::masterdata {

// The sample matrices to which items and groups are assigned for the price lists (table matrix):
// listed by code, stamped with the saving user and the server's time; a matrix that an item, a
// group or a price row names is kept.
workflow::MasterTable matrixTable();

} // namespace pelmora::masterdata
