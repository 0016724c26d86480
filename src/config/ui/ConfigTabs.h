#pragma once

#include "shell/MasterTabSpec.h"

namespace pelmora::config::ui {

// The panels of the configuration window, each a master-data tab.
shell::MasterTabSpec unitTab();
shell::MasterTabSpec currencyTab();
shell::MasterTabSpec holidayTab();
shell::MasterTabSpec countryTab();
shell::MasterTabSpec cityTab();

} // namespace pelmora::config::ui
