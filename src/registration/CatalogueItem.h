#pragma once

#include "registration/CatalogueAnalysis.h"
#include "registration/MrlValues.h"

namespace pelmora::registration {

// The item type whose analyses need no work: a new line of it is approved as it is registered.
inline constexpr qint64 kApprovedOnEntryItemType = 23;

// An analysis item of the catalogue with its default limits, its own MRL text and, when it was read
// for an MRL matrix that lists it, the matrix's values.
struct CatalogueItem : CatalogueAnalysis {
    std::optional<double> mdl;
    std::optional<double> uValue;
    std::optional<double> loq;
    QString mrl; // "" when the item has none
    qint64 itemTypeId = 0;
    std::optional<MrlValues> mrlValues;
};

} // namespace pelmora::registration
