#pragma once

#include "shell/MasterTabDeclaration.h"

namespace pelmora::catalogue::ui {

// The tab "Method" of the ANALYSIS ITEMS screen: the methods, searched by every box but the detail;
// SAVE lists the last search again at the same place; the listing takes all seven boxes.
shell::MasterTabDeclaration methodTab();

} // namespace pelmora::catalogue::ui
