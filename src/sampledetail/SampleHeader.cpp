/*
 * Reads the job and report numbers that head a sample, taking the report number from the sample's
 * line with the lowest id.
 */
#include "sampledetail/SampleHeader.h"

#include "db/Query.h"

namespace pelmora::sampledetail {

std::optional<SampleHeader> ReadSampleHeader(db::Database& db, std::optional<qint64> jobId, const QString& sampleNo)
{
    // Tested first because the job id is dereferenced when it is bound below.
    if (!jobId || sampleNo.isEmpty())
        return std::nullopt;
    db::Query q(db, QStringLiteral("SELECT sr.id, sr.regis_flag, sr.batch_no, coalesce(sg.report_no, '') AS report_no"
                                   " FROM sample_regis sr JOIN sample_regis_group sg ON sg.sample_regis_id = sr.id"
                                   " WHERE sr.id = :job AND sg.sample_no = :sample ORDER BY sg.id LIMIT 1"));
    q.bind(QStringLiteral(":job"), *jobId).bind(QStringLiteral(":sample"), sampleNo).exec();
    if (!q.next())
        return std::nullopt;
    SampleHeader header;
    header.jobId = q.int64(0);
    header.regisFlag = q.text(1).trimmed();
    // The flag is trimmed beforehand so that padding cannot split the number: "X " and "123" give
    // "JBX123".
    header.jobNo = QStringLiteral("JB") + header.regisFlag + q.text(2);
    header.reportNo = q.text(3);
    return header;
}

} // namespace pelmora::sampledetail
