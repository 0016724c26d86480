#pragma once

#include <QStringList>

namespace pelmora::registration {

// What a refresh of a sample from the catalogue met that the user must be told about.
struct CatalogueRefreshOutcome {
    QStringList leftOut;  // lines and group items no longer in the catalogue: left out of the sample
    QStringList unpriced; // items and groups without a price: the refresh was refused

    bool refused() const { return !unpriced.isEmpty(); }
};

} // namespace pelmora::registration
