#pragma once

#include "registration/CatalogueReader.h"
#include "registration/CopySampleOutcome.h"
#include "registration/JobModel.h"

namespace pelmora::registration {

// Appends a copy of the sample at sourceIndex (0-based; empty when no sample is selected) to the
// job and refreshes it from the catalogue. The source stays as it is; when the refresh is refused
// the job is left exactly as it was.
CopySampleOutcome AppendSampleCopy(JobModel& model, std::optional<int> sourceIndex, CatalogueReader& catalogue);

} // namespace pelmora::registration
