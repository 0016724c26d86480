#pragma once

#include "workflow/MasterTable.h"

#include <QDate>

namespace pelmora::db {
class Database;
}

namespace pelmora::masterdata {

// The commodities that a sample type may name: the blank entry (no commodity, which SAVE refuses),
// then every active commodity as its code, a blank and its name, by code.
workflow::MasterChoices activeCommodityChoices(db::Database& db);

// The units a commodity may name: the blank entry (no unit), then every unit by name.
workflow::MasterChoices unitChoices(db::Database& db);

// The commodities a new commodity may replace when the screen opens: the blank entry (no
// reference), then those whose expiry date lies before the server's date one month ahead (expired
// or expiring soon), as code, a blank and name.
workflow::MasterChoices expiringCommodityChoices(db::Database& db);

// The same after NEW: the blank entry, then the inactive commodities.
workflow::MasterChoices inactiveCommodityChoices(db::Database& db);

} // namespace pelmora::masterdata
