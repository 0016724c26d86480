/*
 * Finds a declared order by exact field name; the first match wins, otherwise none.
 */
#include "db/PagedList.h"

namespace pelmora::db {

std::optional<ListOrder> ListDeclaration::order(const QString& field) const
{
    for (const ListOrder& declared : orders) {
        if (declared.field == field)
            return declared;
    }
    return std::nullopt;
}

} // namespace pelmora::db
