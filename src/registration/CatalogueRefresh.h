#pragma once

#include "registration/CatalogueReader.h"
#include "registration/CatalogueRefreshOutcome.h"
#include "registration/JobModel.h"

namespace pelmora::registration {

// Stores the commodity of sampleTypeId in the sample at sampleIndex (0-based). Returns false, and
// the sample keeps its commodity, when the type has none.
bool LoadSampleCommodity(JobModel& model, int sampleIndex, qint64 sampleTypeId, CatalogueReader& catalogue);

// Turns the sample at index (0-based) into a new, unsaved sample with today's catalogue data: no
// sample ID, no lab identification, every line and group item unstored and "SE", names, methods,
// analysts, instruments, prices and defaults read again, the first line's analyst as first
// chemist. Results, dates, MRL values and ISO marks stay. Reads the catalogue in three queries
// whatever the number of lines. A line or group item whose row has left the catalogue is left out;
// an item or group without a price refuses the refresh and leaves the sample unchanged.
CatalogueRefreshOutcome RefreshSampleFromCatalogue(JobModel& model, int index, CatalogueReader& catalogue);

} // namespace pelmora::registration
