#pragma once

#include "reporting/ReportBatch.h"

#include <QString>

namespace pelmora::sampledetail {

inline const QString kJobSummaryReport = QStringLiteral("Job Summary.rpt");

// The job summary of the job of a sample: every sample of the job with its lines, selected by the
// sample ID (view_sample_regis_group_detail.sample_no). It sets no formula field.
reporting::BatchDocument JobSummaryDocument(const QString& sampleNo);

} // namespace pelmora::sampledetail
