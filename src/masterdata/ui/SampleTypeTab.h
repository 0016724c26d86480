#pragma once

#include "shell/MasterTabSpec.h"

namespace pelmora::masterdata::ui {

// The " Sample" tab of the SAMPLE screen: the sample types.
shell::MasterTabSpec sampleTypeTab();

} // namespace pelmora::masterdata::ui
