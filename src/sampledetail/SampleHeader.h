#pragma once

#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// The header of the sample detail window: the job of the sample and the sample's revision text.
struct SampleHeader {
    qint64 jobId = 0;
    QString regisFlag; // "L" or "I"
    QString jobNo;     // "JB" + regis_flag + batch_no
    QString reportNo;  // report_no of the sample's first line, "" when it has none
};

// The header of a sample of a job: nothing when the job has no line with that sample ID (the job
// lists' "All" included), when no job is given or the sample ID is empty. When the lines of the
// sample differ in report_no, the first line's stands.
std::optional<SampleHeader> ReadSampleHeader(db::Database& db, std::optional<qint64> jobId, const QString& sampleNo);

} // namespace pelmora::sampledetail
