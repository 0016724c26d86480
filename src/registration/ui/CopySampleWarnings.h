#pragma once

#include "registration/CopySampleOutcome.h"

namespace pelmora::registration::ui {

// Tells the user what "Copy Sample" could not do: no selection, missing prices, analyses left out.
void ShowCopySampleWarnings(const CopySampleOutcome& outcome);

// Tells the user what a copy refreshed from the catalogue met: refused for want of prices, or
// analyses left out. The subject names what was copied: "sample" or "job".
void ShowCatalogueRefreshWarnings(const CatalogueRefreshOutcome& refresh, const QString& subject);

} // namespace pelmora::registration::ui
