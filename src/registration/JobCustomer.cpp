#include "registration/JobCustomer.h"

#include "db/Query.h"

namespace pelmora::registration {

std::optional<JobCustomer> ReadJobCustomer(db::Database& db, qint64 customerId)
{
    db::Query q(db, QStringLiteral("SELECT id, name, address, special_discount FROM customer WHERE id = :id"));
    q.bind(QStringLiteral(":id"), customerId).exec();
    if (!q.next())
        return std::nullopt;
    return JobCustomer{q.int64(0), q.text(1), q.text(2), q.optReal(QStringLiteral("special_discount"))};
}

} // namespace pelmora::registration
