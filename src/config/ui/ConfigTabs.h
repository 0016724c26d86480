#pragma once

#include "shell/MasterTabDeclaration.h"

namespace pelmora::config::ui {

// The panels of the configuration window, each a master-data tab.
shell::MasterTabDeclaration unitTab();
shell::MasterTabDeclaration currencyTab();
shell::MasterTabDeclaration holidayTab();
shell::MasterTabDeclaration countryTab();
shell::MasterTabDeclaration cityTab();
shell::MasterTabDeclaration customerTab();

} // namespace pelmora::config::ui
