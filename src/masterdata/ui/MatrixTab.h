#pragma once

#include "shell/MasterTabDeclaration.h"

namespace pelmora::masterdata::ui {

// The "  Matrix" tab of the SAMPLE screen: the sample matrices of the price lists.
shell::MasterTabDeclaration matrixTab();

} // namespace pelmora::masterdata::ui
