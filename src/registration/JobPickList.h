#pragma once

#include "db/Query.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pelmora::registration {

// What the job pick list searches for.
struct JobSearch {
    QString kind;                    // the registration's job kind, "L" or "I"
    QString customerName;            // LIKE pattern as typed (trimmed, nothing added); empty: any
    std::optional<QString> sampleNo; // the jobs holding this sample ID; none: the last two months
};

// The window of "  2 Last Month": from now less two calendar months (a day that the month lacks
// becomes its last day) to now, both with the time of day of the database clock, both included.
struct ReceiveWindow {
    QDateTime from;
    QDateTime to;
};
ReceiveWindow lastTwoMonths(const QDateTime& serverNow);

// The jobs of the kind that have at least one line, received in the last two months before
// serverNow or holding the sample ID, narrowed by customer name, newest batch number first.
// Executed, for a QueryTableModel: id, batch_no, receive_date, customer.
db::Query searchJobs(db::Database& db, const JobSearch& search, const QDateTime& serverNow);

} // namespace pelmora::registration
