#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// The day on which a sample of a job expired, dd-mm-yyyy, read from the expiry stamp of its first
// line; "" when the sample never expired or has no line in the job.
QString SampleExpiryDate(db::Database& db, qint64 jobId, const QString& sampleNo);

} // namespace pelmora::sampledetail
