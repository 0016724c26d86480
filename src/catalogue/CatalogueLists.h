#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::catalogue {

// The lists behind the list boxes of the ANALYSIS ITEMS screen, read when it opens. Where a list
// has an empty entry, it comes first with a null id: it stands for no choice.

// Every unit by name, after the empty entry.
workflow::MasterChoices unitChoices(db::Database& db);
// Every item category but the one of the item groups ("Grouping"), by name.
workflow::MasterChoices itemCategoryChoices(db::Database& db);
// The active methods as name, a blank and code, in that order.
workflow::MasterChoices activeMethodChoices(db::Database& db);
// The active staff by name (the analysts).
workflow::MasterChoices activeStaffChoices(db::Database& db);
// The active commodities as code, a blank and name, in that order, after the empty entry (which
// stands for the commodity "N/A").
workflow::MasterChoices activeCommodityChoices(db::Database& db);
// The active sample types by name, after the empty entry (the type "N/A").
workflow::MasterChoices activeSampleTypeChoices(db::Database& db);
// Every instrument by name, after the empty entry.
workflow::MasterChoices instrumentChoices(db::Database& db);
// Every matrix by code, shown as its code.
workflow::MasterChoices matrixChoices(db::Database& db);

} // namespace pelmora::catalogue
