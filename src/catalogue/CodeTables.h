#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::catalogue {

// The result words offered at result entry (table item_result): a code unique in upper case and a
// unique name; the "N/A" row is never changed. Nothing refers to a result word by its id.
workflow::MasterTable resultFormatTable();

// The item categories (table item_type), kept like the result words. A category that an item or
// an item group names is kept; the "Grouping" category and the automatically approved one are
// reserved: never changed or deleted.
workflow::MasterTable itemCategoryTable();

} // namespace pelmora::catalogue
