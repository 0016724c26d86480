#pragma once

#include "registration/CatalogueAnalysis.h"

namespace pelmora::registration {

// An item group of the catalogue with the number of its member items.
struct CatalogueGroup : CatalogueAnalysis {
    qint64 memberCount = 0;
    QString groupVisible;
};

} // namespace pelmora::registration
