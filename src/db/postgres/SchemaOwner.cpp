#include "db/postgres/SchemaOwner.h"

#include "db/Database.h"
#include "db/LosslessText.h"
#include "db/Query.h"
#include "db/SqlIdentifier.h"
#include "db/Transaction.h"

#include <QStringList>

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

void SchemaOwner::revokeCreateFromPublic(Database& db)
{
    if (!db.dialect().isPostgres())
        return;
    // A role that may not act as the schema's owner revokes nothing (the server only warns).
    Query owns(db, QStringLiteral("SELECT pg_catalog.pg_has_role(n.nspowner, 'USAGE'::pg_catalog.text)"
                                  " FROM pg_catalog.pg_namespace n"
                                  " WHERE n.nspname OPERATOR(pg_catalog.=) CAST(:schema AS pg_catalog.name)"));
    owns.bind(QStringLiteral(":schema"), db.settings().schema);
    if (!owns.scalar().value_or(false).toBool())
        return;
    // Owners' clients initialising the database at once revoke in turn: the server refuses a grant
    // or revocation that meets another one's uncommitted change of the schema's rights.
    Transaction tx(db);
    tx.lockSeries(QStringLiteral("pelmora schema rights"));
    Query(db, QStringLiteral("REVOKE CREATE ON SCHEMA %1 FROM PUBLIC").arg(checkedIdentifier(db.settings().schema)))
        .exec();
    tx.commit();
}

QString SchemaOwner::othersCreating(Database& db)
{
    if (!db.dialect().isPostgres())
        return {};
    // Every role that holds CREATE on the schema (its owner too, PUBLIC as the grantee 0) and is
    // neither in the database's owner's role (a member of it, or a superuser) nor the role of the
    // database's owner (pg_database_owner, which owns the schema public from 15 on); and whether
    // the owner may act as the schema's owner, which may then revoke the grants.
    const QString inOwnersRole =
        QStringLiteral("(pg_catalog.pg_get_userbyid(%1) OPERATOR(pg_catalog.=) 'pg_database_owner'::pg_catalog.name"
                       " OR pg_catalog.pg_has_role(%1, d.datdba, 'MEMBER'::pg_catalog.text))");
    Query q(db, QStringLiteral("SELECT CASE WHEN a.grantee OPERATOR(pg_catalog.=) 0::pg_catalog.oid THEN 'PUBLIC'"
                               " ELSE pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(a.grantee)) END,"
                               " a.grantee OPERATOR(pg_catalog.=) n.nspowner,"
                               " pg_catalog.quote_ident(n.nspname),"
                               " pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(d.datdba)),"
                               " pg_catalog.pg_has_role(d.datdba, n.nspowner, 'USAGE'::pg_catalog.text)"
                               " FROM pg_catalog.pg_namespace n"
                               " JOIN pg_catalog.pg_database d"
                               " ON d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()"
                               " CROSS JOIN LATERAL pg_catalog.aclexplode(COALESCE(n.nspacl,"
                               " pg_catalog.acldefault('n'::pg_catalog.\"char\", n.nspowner))) a"
                               " WHERE n.nspname OPERATOR(pg_catalog.=) CAST(:schema AS pg_catalog.name)"
                               " AND a.privilege_type OPERATOR(pg_catalog.=) 'CREATE'::pg_catalog.text"
                               " AND CASE WHEN a.grantee OPERATOR(pg_catalog.=) 0::pg_catalog.oid THEN true"
                               " ELSE NOT %1 END"
                               " ORDER BY 1")
                    .arg(inOwnersRole.arg(QStringLiteral("a.grantee"))));
    q.bind(QStringLiteral(":schema"), db.settings().schema);
    q.exec();
    QStringList granted;
    QString foreignOwner;
    QString schema;
    QString owner;
    bool ownerActsAsSchemasOwner = false;
    while (q.next()) {
        if (q.value(1).toBool())
            foreignOwner = escapedName(q.text(0));
        else
            granted << escapedName(q.text(0));
        schema = escapedName(q.text(2));
        owner = escapedName(q.text(3));
        ownerActsAsSchemasOwner = q.value(4).toBool();
    }
    if (schema.isEmpty())
        return {};
    QStringList facts;
    if (!foreignOwner.isEmpty())
        facts << QStringLiteral("schema %1 belongs to %2").arg(schema, foreignOwner);
    if (!granted.isEmpty())
        facts << QStringLiteral("CREATE on schema %1 is granted to %2").arg(schema, granted.join(QStringLiteral(", ")));
    // Where the owner may not act as the schema's owner, a superuser gives it the schema first.
    const bool bySuperuser = !foreignOwner.isEmpty() || !ownerActsAsSchemasOwner;
    QStringList mend;
    if (bySuperuser)
        mend << QStringLiteral("ALTER SCHEMA %1 OWNER TO %2").arg(schema, owner);
    if (!granted.isEmpty())
        mend << QStringLiteral("REVOKE CREATE ON SCHEMA %1 FROM %2").arg(schema, granted.join(QStringLiteral(", ")));
    return QStringLiteral("%1, but only the database's owner's role (%2) may create objects there; as %3: %4")
        .arg(facts.join(QStringLiteral(", and ")), owner, bySuperuser ? QStringLiteral("a superuser") : owner,
             mend.join(QStringLiteral("; ")));
}

} // namespace pelmora::db
