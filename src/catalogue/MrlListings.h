#pragma once

#include "reporting/ReportBatch.h"

#include <QString>

namespace pelmora::catalogue {

// The MRL value listings of the MANAGE MRL screen, on the view view_mrl_listed: every value row
// whose item (or matrix) is like the trimmed name, the typed "%" as the listing's wildcard "*",
// and "periods" naming the filter ("Analysis item : name;"). An empty name lists every row with an
// empty "periods". Listings print even when no row is selected.
reporting::BatchDocument mrlListingByItem(const QString& itemName);
reporting::BatchDocument mrlListingByMatrix(const QString& matrixName);

} // namespace pelmora::catalogue
