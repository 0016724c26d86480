#pragma once

#include "shell/MasterTabSpec.h"

namespace pelmora::masterdata::ui {

// The " Container" tab of the SAMPLE screen: the container kinds.
shell::MasterTabSpec containerTab();

} // namespace pelmora::masterdata::ui
