#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

// The lists of the approval detail window's filter combos, and the job of a typed sample ID.
namespace pelmora::approval {

// The distinct sample IDs of samples not expired, newest first; only those of shipment jobs
// (a job type other than "N/A") unless allJobs.
QStringList DetailSampleIds(db::Database& db, bool allJobs);

// The names of the active staff but the administrator, by name.
QStringList DetailAnalystNames(db::Database& db);

struct StaffChoice {
    qint64 id = 0;
    QString name;

    bool operator==(const StaffChoice&) const = default;
};
// The active section managers (role SectionManager) but the administrator, by name.
QList<StaffChoice> ActiveSectionManagers(db::Database& db);

// The distinct batch numbers (yy/nnnnn) of the jobs not expired, newest first.
QStringList OpenBatchNumbers(db::Database& db);

struct SampleJob {
    qint64 jobId = 0;
    QString jobNo; // "JB" + kind + batch number
};
// The job of the sample ID; nothing when no line carries it.
std::optional<SampleJob> JobOfSample(db::Database& db, const QString& sampleNo);

} // namespace pelmora::approval
