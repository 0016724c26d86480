#pragma once

#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::registration {

// What the registration window takes over from a customer picked for a job.
struct JobCustomer {
    qint64 id = 0;
    QString name;
    QString address;
    std::optional<double> specialDiscount; // the customer's standing discount in percent
};

// The customer with that id, or nothing when there is no such customer.
std::optional<JobCustomer> ReadJobCustomer(db::Database& db, qint64 customerId);
// The same for an active customer only.
std::optional<JobCustomer> ReadActiveJobCustomer(db::Database& db, qint64 customerId);

} // namespace pelmora::registration
