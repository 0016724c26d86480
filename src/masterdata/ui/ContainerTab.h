#pragma once

#include "shell/MasterTabDeclaration.h"

namespace pelmora::masterdata::ui {

// The " Container" tab of the SAMPLE screen: the container kinds.
shell::MasterTabDeclaration containerTab();

} // namespace pelmora::masterdata::ui
