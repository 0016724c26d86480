/*
 * Adds a copy of a sample at the end of the job and lets the catalogue refresh decide whether it
 * stays.
 */
#include "registration/SampleCopy.h"

#include "registration/CatalogueRefresh.h"

namespace pelmora::registration {

CopySampleOutcome AppendSampleCopy(JobModel& model, std::optional<int> sourceIndex, CatalogueReader& catalogue)
{
    CopySampleOutcome outcome;
    if (!sourceIndex || *sourceIndex < 0 || *sourceIndex >= model.JobSampleCount())
        return outcome;

    // The refresh addresses a sample by its index in the model, so the copy must be in the list
    // first. A refusal takes that last entry off again.
    model.JobSamples.append(model.JobSamples.at(*sourceIndex));
    const int newIndex = int(model.JobSampleCount()) - 1;
    outcome.refresh = RefreshSampleFromCatalogue(model, newIndex, catalogue);
    if (outcome.refresh.refused()) {
        model.JobSamples.removeLast();
        outcome.status = CopySampleOutcome::Status::Refused;
        return outcome;
    }
    outcome.status = CopySampleOutcome::Status::Copied;
    outcome.newIndex = newIndex;
    return outcome;
}

} // namespace pelmora::registration
