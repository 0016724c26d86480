#pragma once

#include "registration/CopySampleOutcome.h"

namespace pelmora::registration::ui {

// Tells the user what "Copy Sample" could not do: no selection, missing prices, analyses left out.
void ShowCopySampleWarnings(const CopySampleOutcome& outcome);

} // namespace pelmora::registration::ui
