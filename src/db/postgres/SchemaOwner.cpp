#include "db/postgres/SchemaOwner.h"

#include "db/Database.h"
#include "db/Query.h"

namespace pelmora::db {

std::optional<SchemaOwner> SchemaOwner::of(Database& db)
{
    if (!db.dialect().isPostgres())
        return std::nullopt;
    Query q(db, QStringLiteral("SELECT pg_catalog.pg_get_userbyid(d.datdba), r.rolname, d.datdba = r.oid"
                               " FROM pg_catalog.pg_database d, pg_catalog.pg_roles r"
                               " WHERE d.datname = pg_catalog.current_database() AND r.rolname = current_user"));
    q.exec();
    SchemaOwner schema;
    if (q.next()) {
        schema.owner = q.text(0);
        schema.role = q.text(1);
        schema.isOwner = q.value(2).toBool();
    }
    return schema;
}

} // namespace pelmora::db
