/*
 * Reads one customer by id into a JobCustomer; the two public functions share readCustomer and
 * differ in whether the customer must be active.
 */
#include "registration/JobCustomer.h"

#include "db/Query.h"

namespace pelmora::registration {

namespace {

// The sql must select id, name, address and special_discount in this order and contain the
// placeholder :id; no row gives an empty result.
std::optional<JobCustomer> readCustomer(db::Database& db, const QString& sql, qint64 customerId)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral(":id"), customerId).exec();
    if (!q.next())
        return std::nullopt;
    return JobCustomer{q.int64(0), q.text(1), q.text(2), q.optReal(3)};
}

} // namespace

std::optional<JobCustomer> ReadJobCustomer(db::Database& db, qint64 customerId)
{
    return readCustomer(db, QStringLiteral("SELECT id, name, address, special_discount FROM customer WHERE id = :id"),
                        customerId);
}

std::optional<JobCustomer> ReadActiveJobCustomer(db::Database& db, qint64 customerId)
{
    return readCustomer(
        db, QStringLiteral("SELECT id, name, address, special_discount FROM customer WHERE id = :id AND active = 'A'"),
        customerId);
}

} // namespace pelmora::registration
