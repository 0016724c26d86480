#pragma once

#include "documents/MilestoneRow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::documents {

// What the milestone list is searched by; an empty criterion adds no condition.
struct MilestoneFilter {
    // Receive days of the job, both included.
    std::optional<QDate> receivedFrom{};
    std::optional<QDate> receivedTo{};
    QString batchNo{};  // yy/nnnnn, of either job kind
    QString sampleNo{}; // yy-nnnnn
};

// The samples with a sample ID of the jobs that are not cancelled, under the filter, by job
// reference and then sample ID, both descending; one query.
QList<MilestoneRow> searchMilestones(db::Database& db, const MilestoneFilter& filter);

} // namespace pelmora::documents
