#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::masterdata {

// The rights of the laboratory's master-data screens: only SystemSupport and Receptionist save and delete; every
// role searches, browses and prints.
const workflow::MasterRights& masterDataRights();

} // namespace pelmora::masterdata
