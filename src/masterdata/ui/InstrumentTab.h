#pragma once

#include "shell/MasterTabDeclaration.h"

namespace pelmora::masterdata::ui {

// The " Instrument" tab of the SAMPLE screen: the laboratory's instruments.
shell::MasterTabDeclaration instrumentTab();

} // namespace pelmora::masterdata::ui
