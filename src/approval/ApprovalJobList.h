#pragma once

#include "approval/ApprovalTabs.h"

#include <QDate>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
class Query;
}

// The job lists of the lab-manager and final tabs of the approval screen: one row per job of the
// recent window, newest first, with the fields batch_no (the job reference "JB" + kind + batch
// number), receive_date, receive_by (the receiver's name), due_date, customer, term_of_payment,
// packaging_detail, physical_check_by (the checker's name, empty when none), flag_urgent ("Regular"
// for 'R', "Urgent" otherwise), status (a code) and id (sample_regis.id).
namespace pelmora::approval {

struct JobSearch {
    std::optional<QDate> receivedFrom;
    std::optional<QDate> receivedTo; // the whole day
    QString samplePrefix;            // as the box shows it ("59-12___"); a job with a sample ID that fits
    QString statusCode;              // always applied: an empty code lists nothing
};

// The lab tab lists jobs of the status; on "SE" only jobs that have a line with a sample ID. The
// final tab lists jobs of a shipment job type (ma_sbs other than 'N/A') of the status.
db::Query JobListQuery(db::Database& db, ApprovalTab tab, const JobSearch& search);

} // namespace pelmora::approval
