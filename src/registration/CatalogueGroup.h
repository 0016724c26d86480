#pragma once

#include "registration/CatalogueAnalysis.h"

namespace pelmora::registration {

// An item group of the catalogue with the number of its member items and, when it was read for an
// MRL matrix that lists any of its members under it, that matrix.
struct CatalogueGroup : CatalogueAnalysis {
    qint64 memberCount = 0;
    QString groupVisible;
    std::optional<qint64> matrixMrlId;
};

} // namespace pelmora::registration
