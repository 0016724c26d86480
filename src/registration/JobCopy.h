#pragma once

#include "registration/CatalogueReader.h"
#include "registration/CatalogueRefreshOutcome.h"
#include "registration/JobCustomer.h"
#include "registration/JobModel.h"

namespace pelmora::registration {

// What COPY makes of the job on the window before it becomes a new, unsaved job: its customers
// read again among the active ones and every sample refreshed from today's catalogue (no sample
// IDs, no stored ids, every line and group item "SE"). Nothing is written.
struct JobCopy {
    QList<SampleRecord> samples;                    // in the job's order
    std::optional<JobCustomer> customer;            // the job's customer, while it is active
    std::optional<JobCustomer> certificateCustomer; // the certificate's customer, while it is active
    CatalogueRefreshOutcome refresh;                // over all samples; refused: nothing may be taken

    // The discount of the copy: the active customer's special discount, else 0.
    double discount() const { return customer ? customer->specialDiscount.value_or(0.0) : 0.0; }
};

// Reads the customers (an empty id reads none) and refreshes a copy of every sample of the job;
// the job itself is left as it is.
JobCopy CopyJob(db::Database& db, const JobModel& job, std::optional<qint64> customerId,
                std::optional<qint64> certificateCustomerId);

} // namespace pelmora::registration
