#pragma once

#include "shell/MasterTabSpec.h"

namespace pelmora::masterdata::ui {

// The " Instrument" tab of the SAMPLE screen: the laboratory's instruments.
shell::MasterTabSpec instrumentTab();

} // namespace pelmora::masterdata::ui
