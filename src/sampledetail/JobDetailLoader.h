#pragma once

#include "sampledetail/JobDetail.h"

#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// Reads one sample of a job with all its lines for the detail lists, in three queries whatever
// the number of lines: the sample, its lines, and the detail lines of all of them.
//
// Lines are every item line and group line of the sample, cancelled ones included, ordered by
// their order number (a group line by the lowest order number of its detail lines, so that a
// group line without detail lines comes first), then by name. Detail lines are those not
// cancelled, by order number, then item name. A line whose analyst, item or approver is not a
// staff or catalogue row is still listed, with that cell empty. No list is limited to the
// recent-data window.
class JobDetailLoader {
public:
    explicit JobDetailLoader(db::Database& db) : m_db(db) {}

    // Nothing when the job has no line with that sample ID (or it is empty).
    std::optional<JobDetailSample> load(qint64 jobId, const QString& sampleNo) const;

private:
    void loadLines(JobDetailSample& sample, qint64 jobId) const;
    void loadDetails(JobDetailSample& sample, qint64 jobId) const;

    db::Database& m_db;
};

} // namespace pelmora::sampledetail
