#include "db/postgres/SchemaOwner.h"

#include "db/Database.h"
#include "db/LosslessText.h"
#include "db/Query.h"
#include "db/SqlIdentifier.h"
#include "db/Transaction.h"

#include <QHash>
#include <QStringList>

namespace pelmora::db {

namespace {

// Whether the role (an expression) is in the database d's owner's role: a member of it, a superuser,
// or the role of the database's owner (pg_database_owner, which owns the schema public from 15 on).
QString inOwnersRole(const QString& role)
{
    return QStringLiteral("(pg_catalog.pg_get_userbyid(%1) OPERATOR(pg_catalog.=) 'pg_database_owner'::pg_catalog.name"
                          " OR pg_catalog.pg_has_role(%1, d.datdba, 'MEMBER'::pg_catalog.text))")
        .arg(role);
}

// The catalogues of what a schema holds, each with its columns of the schema and of the owner. A
// text search parser or template has no owner: only a superuser makes one.
struct ObjectCatalogue {
    const char* table;
    const char* schemaColumn;
    const char* ownerColumn;
};
constexpr ObjectCatalogue kObjectCatalogues[] = {
    {"pg_class", "relnamespace", "relowner"}, // tables, views, sequences, indexes, composite types, ...
    {"pg_proc", "pronamespace", "proowner"},  // functions, procedures, aggregates
    {"pg_type", "typnamespace", "typowner"},  // types, domains
    {"pg_operator", "oprnamespace", "oprowner"},   {"pg_opclass", "opcnamespace", "opcowner"},
    {"pg_opfamily", "opfnamespace", "opfowner"},   {"pg_collation", "collnamespace", "collowner"},
    {"pg_conversion", "connamespace", "conowner"}, {"pg_ts_config", "cfgnamespace", "cfgowner"},
    {"pg_ts_dict", "dictnamespace", "dictowner"},  {"pg_statistic_ext", "stxnamespace", "stxowner"},
    {"pg_constraint", "connamespace", nullptr}, // goes with its table or domain, owned with it
};

// The statement that removes an object, by the kind that pg_identify_object names; a kind that is
// not here is named without one.
const QHash<QString, QString>& dropKeywords()
{
    static const QHash<QString, QString> keywords = {
        {QStringLiteral("table"), QStringLiteral("TABLE")},
        {QStringLiteral("view"), QStringLiteral("VIEW")},
        {QStringLiteral("materialized view"), QStringLiteral("MATERIALIZED VIEW")},
        {QStringLiteral("sequence"), QStringLiteral("SEQUENCE")},
        {QStringLiteral("index"), QStringLiteral("INDEX")},
        {QStringLiteral("foreign table"), QStringLiteral("FOREIGN TABLE")},
        {QStringLiteral("composite type"), QStringLiteral("TYPE")},
        {QStringLiteral("type"), QStringLiteral("TYPE")},
        {QStringLiteral("domain"), QStringLiteral("DOMAIN")},
        {QStringLiteral("function"), QStringLiteral("FUNCTION")},
        {QStringLiteral("procedure"), QStringLiteral("PROCEDURE")},
        {QStringLiteral("aggregate"), QStringLiteral("AGGREGATE")},
        {QStringLiteral("operator"), QStringLiteral("OPERATOR")},
        {QStringLiteral("operator class"), QStringLiteral("OPERATOR CLASS")},
        {QStringLiteral("operator family"), QStringLiteral("OPERATOR FAMILY")},
        {QStringLiteral("collation"), QStringLiteral("COLLATION")},
        {QStringLiteral("conversion"), QStringLiteral("CONVERSION")},
        {QStringLiteral("text search configuration"), QStringLiteral("TEXT SEARCH CONFIGURATION")},
        {QStringLiteral("text search dictionary"), QStringLiteral("TEXT SEARCH DICTIONARY")},
        {QStringLiteral("statistics object"), QStringLiteral("STATISTICS")},
    };
    return keywords;
}

// Every object of the schema, with its catalogue, id and owner (none for a constraint).
QString objectsInSchema()
{
    QStringList parts;
    for (const ObjectCatalogue& catalogue : kObjectCatalogues)
        parts << QStringLiteral("SELECT o.tableoid, o.oid, %1 FROM pg_catalog.%2 o, schema s"
                                " WHERE o.%3 OPERATOR(pg_catalog.=) s.oid")
                     .arg(catalogue.ownerColumn ? QStringLiteral("o.") + QLatin1String(catalogue.ownerColumn)
                                                : QStringLiteral("NULL::pg_catalog.oid"),
                          QLatin1String(catalogue.table), QLatin1String(catalogue.schemaColumn));
    return parts.join(QStringLiteral(" UNION ALL "));
}

// The objects of others in the schema, each with its kind, its name in full, its owner and the
// objects of the list that it depends on (by its place in the list, through what goes with it).
struct OthersObject {
    QString kind;
    QString identity;
    QString owner;
    QList<qsizetype> dependsOn;
};

// The objects in an order in which each can be removed: none before an object that depends on it.
// Where they depend on each other in a circle, the first left comes next, and the server names
// what holds it.
QList<qsizetype> removalOrder(const QList<OthersObject>& objects)
{
    QList<qsizetype> order;
    QList<bool> removed(objects.size(), false);
    const auto hasDependent = [&](qsizetype object) {
        for (qsizetype other = 0; other < objects.size(); ++other) {
            if (!removed[other] && other != object && objects[other].dependsOn.contains(object))
                return true;
        }
        return false;
    };
    while (order.size() < objects.size()) {
        qsizetype next = -1;
        for (qsizetype object = 0; object < objects.size() && next < 0; ++object) {
            if (!removed[object] && !hasDependent(object))
                next = object;
        }
        if (next < 0)
            next = removed.indexOf(false);
        removed[next] = true;
        order << next;
    }
    return order;
}

} // namespace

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
    // not in the database's owner's role; and whether the owner may act as the schema's owner,
    // which may then revoke the grants.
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
                    .arg(inOwnersRole(QStringLiteral("a.grantee"))));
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

QString SchemaOwner::othersObjects(Database& db)
{
    if (!db.dialect().isPostgres())
        return {};
    // The objects of the schema whose owner is not in the owner's role, but those that go with
    // another object of the schema of the same owner, or with a constraint (an automatic or
    // internal dependency: a table's index, row type and serial sequence, a type's array, a range's
    // functions), which are removed with it. Then for each, what it and what goes with it depend on
    // among the others (a view's rule, a column's default, a check). Only these are described.
    Query q(db, QStringLiteral(
                    "WITH RECURSIVE schema AS (SELECT n.oid, n.nspname, n.nspowner FROM pg_catalog.pg_namespace n"
                    " WHERE n.nspname OPERATOR(pg_catalog.=) CAST(:schema AS pg_catalog.name)),"
                    " in_schema(catalog, oid, owner) AS (%1),"
                    " outside AS MATERIALIZED (SELECT o.catalog, o.oid, o.owner FROM in_schema o"
                    " JOIN pg_catalog.pg_database d ON d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()"
                    " WHERE NOT %2),"
                    " others(catalog, oid, owner, place) AS (SELECT o.catalog, o.oid, o.owner,"
                    " pg_catalog.row_number() OVER () FROM outside o"
                    " WHERE NOT EXISTS (SELECT FROM pg_catalog.pg_depend p JOIN in_schema r"
                    " ON r.catalog OPERATOR(pg_catalog.=) p.refclassid AND r.oid OPERATOR(pg_catalog.=) p.refobjid"
                    " AND (r.owner IS NULL OR r.owner OPERATOR(pg_catalog.=) o.owner)"
                    " WHERE p.classid OPERATOR(pg_catalog.=) o.catalog AND p.objid OPERATOR(pg_catalog.=) o.oid"
                    " AND p.deptype OPERATOR(pg_catalog.=) ANY ('{a,i}'::pg_catalog.\"char\"[]))),"
                    " part(catalog, oid, place) AS (SELECT o.catalog, o.oid, o.place FROM others o"
                    " UNION SELECT p.classid, p.objid, w.place FROM pg_catalog.pg_depend p JOIN part w"
                    " ON p.refclassid OPERATOR(pg_catalog.=) w.catalog AND p.refobjid OPERATOR(pg_catalog.=) w.oid"
                    " WHERE p.deptype OPERATOR(pg_catalog.=) ANY ('{a,i}'::pg_catalog.\"char\"[]))"
                    " SELECT o.place, i.type, i.identity, pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(o.owner)),"
                    " (SELECT pg_catalog.string_agg(DISTINCT r.place::pg_catalog.text, ','::pg_catalog.text)"
                    " FROM part w JOIN pg_catalog.pg_depend p"
                    " ON p.classid OPERATOR(pg_catalog.=) w.catalog AND p.objid OPERATOR(pg_catalog.=) w.oid"
                    " JOIN part r ON r.catalog OPERATOR(pg_catalog.=) p.refclassid"
                    " AND r.oid OPERATOR(pg_catalog.=) p.refobjid"
                    " WHERE w.place OPERATOR(pg_catalog.=) o.place AND r.place OPERATOR(pg_catalog.<>) o.place),"
                    " pg_catalog.quote_ident(s.nspname), pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(d.datdba)),"
                    " pg_catalog.pg_has_role(d.datdba, s.nspowner, 'USAGE'::pg_catalog.text)"
                    " FROM others o CROSS JOIN LATERAL pg_catalog.pg_identify_object(o.catalog, o.oid, 0) i,"
                    " schema s, pg_catalog.pg_database d"
                    " WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()"
                    " ORDER BY i.identity COLLATE pg_catalog.\"C\"")
                    .arg(objectsInSchema(), inOwnersRole(QStringLiteral("o.owner"))));
    q.bind(QStringLiteral(":schema"), db.settings().schema);
    q.exec();
    QList<OthersObject> objects;
    QHash<int, qsizetype> byPlace;
    QList<QStringList> dependsOnPlaces;
    QString schema;
    QString owner;
    bool ownerActsAsSchemasOwner = false;
    while (q.next()) {
        byPlace.insert(q.value(0).toInt(), objects.size());
        objects.append({q.text(1), q.text(2), escapedName(q.text(3)), {}});
        dependsOnPlaces.append(q.text(4).split(u',', Qt::SkipEmptyParts));
        schema = escapedName(q.text(5));
        owner = escapedName(q.text(6));
        ownerActsAsSchemasOwner = q.value(7).toBool();
    }
    if (objects.isEmpty())
        return {};
    QStringList named;
    for (qsizetype object = 0; object < objects.size(); ++object) {
        for (const QString& place : std::as_const(dependsOnPlaces[object]))
            objects[object].dependsOn << byPlace.value(place.toInt());
        named << QStringLiteral("%1 %2 of %3")
                     .arg(objects[object].kind, escapedName(objects[object].identity), objects[object].owner);
    }
    // A statement names an object only where the message shows its name as it is.
    QStringList removal;
    for (const qsizetype object : removalOrder(objects)) {
        const QString keyword = dropKeywords().value(objects[object].kind);
        if (!keyword.isEmpty() && !holdsEscapedCharacter(objects[object].identity))
            removal << QStringLiteral("DROP %1 %2").arg(keyword, objects[object].identity);
    }
    QString line = QStringLiteral("schema %1 holds %2, but only the database's owner's role (%3) may own objects "
                                  "there, as the program's statements use them with the rights of whoever is logged in")
                       .arg(schema, named.join(QStringLiteral(", ")), owner);
    if (!removal.isEmpty())
        line += QStringLiteral("; as %1: %2")
                    .arg(ownerActsAsSchemasOwner ? owner : QStringLiteral("a superuser"),
                         removal.join(QStringLiteral("; ")));
    return line;
}

} // namespace pelmora::db
