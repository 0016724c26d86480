#pragma once

#include "db/Query.h"

namespace pelmora::registration {

// The active sample types that have a commodity, by name, with the commodity as the lists show it:
// its code, a blank and its name, "##-" in front when the commodity is not active (whatever the
// commodity's state, the sample type is listed). Executed, for a QueryTableModel: id, code, name,
// description, commodity.
db::Query listSampleTypes(db::Database& db);

} // namespace pelmora::registration
