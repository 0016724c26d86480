/*
 * Reads the job's currency code as a single value from a view; a missing value and a NULL one both
 * give an empty string.
 */
#include "sampledetail/JobCurrencyCode.h"

#include "db/Query.h"

namespace pelmora::sampledetail {

QString JobCurrencyCode(db::Database& db, qint64 jobId)
{
    db::Query q(db, QStringLiteral("SELECT currency FROM view_job_fee_currency WHERE sample_regis_id = :job"));
    q.bind(QStringLiteral(":job"), jobId);
    const std::optional<QVariant> code = q.scalar();
    return code ? code->toString() : QString();
}

} // namespace pelmora::sampledetail
