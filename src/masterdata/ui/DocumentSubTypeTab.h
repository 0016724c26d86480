#pragma once

#include "shell/MasterTabDeclaration.h"

namespace pelmora::masterdata::ui {

// The "SDMS Types" tab of the SAMPLE screen: the sub-types of PDF result documents.
shell::MasterTabDeclaration documentSubTypeTab();

} // namespace pelmora::masterdata::ui
