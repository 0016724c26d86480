#pragma once

#include "workflow/MasterTable.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::config {

// The master tables of the configuration window. Each numbered list carries `no`, the row's place
// by its key among the listed rows (1, 2, 3 also after a search).
workflow::MasterTable unitTable();
workflow::MasterTable currencyTable();
workflow::MasterTable holidayTable();
workflow::MasterTable countryTable();
workflow::MasterTable cityTable();
// Customers with their two addresses, contacts, currency and special discount.
workflow::MasterTable customerTable();

// The currency that other code finds by its id and that nobody changes, and the one whose code and
// name stay while its rate, country and status may change. Neither is deleted.
constexpr qint64 kFixedCurrencyId = 1;
constexpr qint64 kRateOnlyCurrencyId = 2;

// The countries to choose from: a blank entry, then every country by name.
workflow::MasterChoices countryChoices(db::Database& db);
// The currencies to choose from: a blank entry, then every currency by code.
workflow::MasterChoices currencyChoices(db::Database& db);

} // namespace pelmora::config
