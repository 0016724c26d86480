#pragma once

#include "shell/MasterTabDeclaration.h"

namespace pelmora::masterdata::ui {

// The " Commodity Code" tab of the SAMPLE screen: the commodities, with their unit, expiry date
// and the commodity each replaces.
shell::MasterTabDeclaration commodityTab();

} // namespace pelmora::masterdata::ui
