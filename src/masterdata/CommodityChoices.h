#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::masterdata {

// The commodities that a sample type may name: the blank entry (id 0, the placeholder commodity),
// then every active commodity as its code, a blank and its name, by code.
workflow::MasterChoices activeCommodityChoices(db::Database& db);

} // namespace pelmora::masterdata
