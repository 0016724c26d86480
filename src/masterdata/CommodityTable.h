#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::masterdata {

// The commodities (table commodity): listed by BKK code with their unit, expiry date and the
// commodity each replaces; the placeholder (id 0) is listed but never changed. Saving a commodity
// that replaces another moves the other's uses to it, and every save ends by expiring the
// commodities whose date has passed, all in the save's transaction. A commodity that a sample
// type, a job line, an item, a group or another commodity names is kept.
workflow::MasterTable commodityTable();

// Moves every use of the old commodity to the new one: item groups, registered job lines (of
// every job), analysis items and sample types, in that order. The old row stays as it is, and so
// do other commodities that name it as their reference. Runs in the caller's transaction.
void MergeCommodity(db::Database& db, qint64 newId, qint64 oldId);

} // namespace pelmora::masterdata
