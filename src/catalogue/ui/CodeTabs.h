#pragma once

#include "shell/MasterTabSpec.h"

namespace pelmora::catalogue::ui {

// The tabs "Result Formats" and "Category of Item" of the ANALYSIS ITEMS screen: code and name,
// searched by both; SAVE lists the whole table and puts the focus into the list; the listing
// prints the whole table.
shell::MasterTabSpec resultFormatTab();
shell::MasterTabSpec itemCategoryTab();

} // namespace pelmora::catalogue::ui
