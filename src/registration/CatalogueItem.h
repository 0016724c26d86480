#pragma once

#include "registration/CatalogueAnalysis.h"

namespace pelmora::registration {

// An analysis item of the catalogue with its default limits and its own MRL text.
struct CatalogueItem : CatalogueAnalysis {
    std::optional<double> mdl;
    std::optional<double> uValue;
    std::optional<double> loq;
    QString mrl;  // "" when the item has none
};

} // namespace pelmora::registration
