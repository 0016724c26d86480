#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

// The derived state of samples and jobs, worked out from their leaf lines (item lines and the
// detail lines of group lines) in the recent-data window of company_version. Each write runs in a
// Transaction: inside the caller's transaction it is a savepoint, otherwise a transaction of its
// own; a failure rolls it back and passes the DbError on.
namespace pelmora::workflow {

// The distinct statuses (trimmed) of the sample's item lines and detail lines in the window; with
// a job id, of the lines of that job only.
QStringList LeafStatusesOfSample(db::Database& db, const QString& sampleNo, std::optional<qint64> jobId = std::nullopt);

// The sample code that a set of leaf statuses gives, by the first that any line has of: "SE";
// "P" for a line in progress ("AR", "P", "R", "RE", "RJ", "RM", "RR"); "A", "FA", "F", "CA", "C",
// "E". Nothing when no status is one of these.
std::optional<QString> SampleCodeFromStatuses(const QStringList& statuses);

// The job code that a set of leaf statuses gives: the sample code, except that expired lines
// decide nothing, so a job whose remaining lines are all expired (or in a change request) takes no
// code.
std::optional<QString> JobCodeFromStatuses(const QStringList& statuses);

// Stores the sample's code in sample_status on every line of the sample (group lines and lines
// older than the window included). Writes nothing for an empty sample number or when no leaf line
// decides a code. With a job id, the sample of that job alone: its lines decide and take the code,
// and a sample of another job with the same number is left as it is.
void RollUpSampleStatus(db::Database& db, const QString& sampleNo, std::optional<qint64> jobId = std::nullopt);

// RollUpSampleStatus(sample, job) for every sample of the job, reading their leaf lines in one
// statement.
void RollUpSampleStatusesOfJob(db::Database& db, qint64 jobId);

// Works out the job's status from all its leaf lines in the window (item lines are the lines with
// order_no <> 0), stores it in sample_regis.status and returns it. Without a job id it returns
// "SE"; when no leaf line is in the window it writes nothing and returns the stored status.
QString RollUpBatchStatus(db::Database& db, std::optional<qint64> jobId);

} // namespace pelmora::workflow
