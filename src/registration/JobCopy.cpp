/*
 * Prepares the copy of a job: reads its customers again among the active ones and refreshes a copy
 * of its samples one by one from the catalogue.
 */
#include "registration/JobCopy.h"

#include "registration/CatalogueRefresh.h"

namespace pelmora::registration {

JobCopy CopyJob(db::Database& db, const JobModel& job, std::optional<qint64> customerId,
                std::optional<qint64> certificateCustomerId)
{
    JobCopy copy;
    if (customerId)
        copy.customer = ReadActiveJobCustomer(db, *customerId);
    if (certificateCustomerId)
        copy.certificateCustomer = ReadActiveJobCustomer(db, *certificateCustomerId);

    // The refresh changes the model it is given, so it works on this one and not on the caller's
    // job.
    JobModel refreshed;
    refreshed.JobSamples = job.JobSamples;
    CatalogueReader catalogue(db);
    for (int i = 0; i < refreshed.JobSampleCount(); ++i) {
        const CatalogueRefreshOutcome outcome = RefreshSampleFromCatalogue(refreshed, i, catalogue);
        copy.refresh.leftOut << outcome.leftOut;
        // A refusal does not end the loop, so the list covers the missing prices of the whole job.
        copy.refresh.unpriced << outcome.unpriced;
    }
    copy.refresh.unpriced.removeDuplicates();
    copy.refresh.leftOut.removeDuplicates();
    copy.samples = refreshed.JobSamples;
    return copy;
}

} // namespace pelmora::registration
