/*
 * Pairs the job summary report with a selection on the sample number and an empty set of formula
 * values.
 */
#include "sampledetail/JobSummaryReport.h"

namespace pelmora::sampledetail {

reporting::BatchDocument JobSummaryDocument(const QString& sampleNo)
{
    return {kJobSummaryReport,
            reporting::Selection::field(QStringLiteral("view_sample_regis_group_detail.sample_no")).eq(sampleNo),
            {}};
}

} // namespace pelmora::sampledetail
