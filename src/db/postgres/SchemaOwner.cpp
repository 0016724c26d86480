#include "db/postgres/SchemaOwner.h"

#include "db/Database.h"
#include "db/Query.h"

namespace pelmora::db {

std::optional<SchemaOwner> SchemaOwner::of(Database& db)
{
    if (!db.dialect().isPostgres())
        return std::nullopt;
    Query q(db, QStringLiteral("SELECT pg_catalog.pg_get_userbyid(d.datdba), SESSION_USER, CURRENT_USER,"
                               " d.datdba OPERATOR(pg_catalog.=) l.oid"
                               " AND CURRENT_USER OPERATOR(pg_catalog.=) SESSION_USER"
                               " FROM pg_catalog.pg_database d, pg_catalog.pg_roles l"
                               " WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()"
                               " AND l.rolname OPERATOR(pg_catalog.=) SESSION_USER"));
    q.exec();
    SchemaOwner schema;
    if (q.next()) {
        schema.owner = q.text(0);
        schema.login = q.text(1);
        schema.role = q.text(2);
        schema.isOwner = q.value(3).toBool();
    }
    return schema;
}

} // namespace pelmora::db
