#pragma once

#include "shell/MasterTabDeclaration.h"

namespace pelmora::catalogue::ui {

// The tabs "Result Formats" and "Category of Item" of the ANALYSIS ITEMS screen: code and name,
// searched by both; SAVE lists the whole table and puts the focus into the list; the listing
// prints the whole table.
shell::MasterTabDeclaration resultFormatTab();
shell::MasterTabDeclaration itemCategoryTab();

} // namespace pelmora::catalogue::ui
