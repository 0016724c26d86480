#pragma once

#include "shell/MasterTabDeclaration.h"

namespace pelmora::masterdata::ui {

// The " Sample" tab of the SAMPLE screen: the sample types.
shell::MasterTabDeclaration sampleTypeTab();

} // namespace pelmora::masterdata::ui
