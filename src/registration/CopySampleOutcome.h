#pragma once

#include "registration/CatalogueRefreshOutcome.h"

namespace pelmora::registration {

// The result of "Copy Sample" for the screen to act on.
struct CopySampleOutcome {
    enum class Status {
        Copied,      // the copy is appended at newIndex
        NoSelection, // no sample was selected: nothing changed
        Refused,     // the catalogue lacks a price (refresh.unpriced): nothing changed
    };
    Status status = Status::NoSelection;
    int newIndex = -1;
    CatalogueRefreshOutcome refresh;
};

} // namespace pelmora::registration
