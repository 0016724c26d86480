/*
 * Searches the active customers for the picker: the three trimmed texts become LIKE conditions
 * added to the fixed one on active, and the query goes back already executed.
 */
#include "registration/CustomerPickList.h"

#include "db/SqlConditions.h"

namespace pelmora::registration {

db::Query searchCustomers(db::Database& db, const CustomerSearch& search)
{
    db::SqlConditions where(db);
    where.add(QStringLiteral("code"), db::Compare::Like, search.code.trimmed())
        .add(QStringLiteral("name"), db::Compare::Like, search.name.trimmed())
        .add(QStringLiteral("name2"), db::Compare::Like, search.name2.trimmed());
    // The id settles the order of customers whose lowercased names are equal.
    db::Query q(
        db,
        QStringLiteral(
            "SELECT id, code, name, address, tel, contact_name, fax, mobile, special_discount, address2, name2, contact_name2"
            " FROM customer WHERE active = 'A'")
            + where.andText() + QStringLiteral(" ORDER BY lower(name), id"));
    where.bindTo(q);
    q.exec();
    return q;
}

} // namespace pelmora::registration
