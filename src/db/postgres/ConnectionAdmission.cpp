#include "db/postgres/ConnectionAdmission.h"

#include "db/LosslessText.h"

#include <QStringList>
#include <libpq-fe.h>
#include <memory>

namespace pelmora::db {

namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// One statement, with one text value bound where it is given; its rows, or nothing where it failed.
Result run(PGconn* connection, const char* statement, const QByteArray& value = {})
{
    const char* const values[] = {value.constData()};
    Result result(PQexecParams(connection, statement, value.isNull() ? 0 : 1, nullptr, values, nullptr, nullptr, 0),
                  &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) != 1)
        return Result(nullptr, &PQclear);
    return result;
}

QString failure(PGconn* connection, const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(PQerrorMessage(connection)).trimmed());
}

QString text(const PGresult* result, int column)
{
    return escapedText(QByteArray(PQgetvalue(result, 0, column)));
}

bool isTrue(const PGresult* result, int column)
{
    return qstrcmp(PQgetvalue(result, 0, column), "t") == 0;
}

// The role attributes that give a right beyond the tables' (SUPERUSER, CREATEROLE, CREATEDB,
// REPLICATION, BYPASSRLS), each a column of the catalogue's roles. A login holds one where it is a
// member of a role r that has it: itself, a role that it inherits from, or one that it may switch to.
struct Attribute {
    const char* name;
    const char* column; // of r
};
constexpr Attribute kAttributes[] = {
    {"superuser", "rolsuper"},         {"CREATEROLE", "rolcreaterole"}, {"CREATEDB", "rolcreatedb"},
    {"REPLICATION", "rolreplication"}, {"BYPASSRLS", "rolbypassrls"},
};
constexpr int kFirstAttributeColumn = 2;
constexpr int kPredefinedColumn = kFirstAttributeColumn + 2 * int(std::size(kAttributes));

// The login's name, the owner's, for each attribute whether the login holds it and whether the
// owner does, and the predefined roles that the login is a member of and the owner is not. A
// predefined role is one that the server made with the cluster, as every role that it brings now
// or in a later version: its object id lies below the first that the server gives to what users
// make (FirstNormalObjectId, 16384), where no role made by CREATE ROLE lies, nor one kept by an
// upgrade.
QByteArray rightsStatement()
{
    QString statement = QStringLiteral("SELECT SESSION_USER, pg_catalog.pg_get_userbyid(d.datdba)");
    const QString memberOf = QStringLiteral("pg_catalog.pg_has_role(%1, r.oid, 'MEMBER'::pg_catalog.text)");
    for (const Attribute& attribute : kAttributes)
        for (const char* role : {"SESSION_USER", "d.datdba"})
            statement += QStringLiteral(", EXISTS (SELECT FROM pg_catalog.pg_roles r WHERE r.%1 AND %2)")
                             .arg(QLatin1String(attribute.column), memberOf.arg(QLatin1String(role)));
    statement += QStringLiteral(", (SELECT pg_catalog.string_agg(r.rolname::pg_catalog.text, ', '::pg_catalog.text"
                                " ORDER BY r.rolname) FROM pg_catalog.pg_roles r"
                                " WHERE r.oid OPERATOR(pg_catalog.<) 16384::pg_catalog.oid AND %1 AND NOT %2)"
                                " FROM pg_catalog.pg_database d"
                                " WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()")
                     .arg(memberOf.arg(QLatin1String("SESSION_USER")), memberOf.arg(QLatin1String("d.datdba")));
    return statement.toUtf8();
}

} // namespace

std::optional<QString> admitConnection(PGconn* connection, const QString& schema)
{
    const QString searchPath =
        QStringLiteral("\"%1\", pg_temp").arg(QString(schema).replace('"', QStringLiteral("\"\"")));
    if (!run(connection, "SELECT pg_catalog.set_config('search_path'::pg_catalog.text, $1, false)",
             searchPath.toUtf8()))
        return failure(connection, "set the search path");

    const Result rights = run(connection, rightsStatement().constData());
    if (!rights)
        return failure(connection, "read the login's rights");
    // Whether the login (0) or the owner (1) holds the attribute.
    const auto holds = [&rights](int attribute, int who) {
        return isTrue(rights.get(), kFirstAttributeColumn + 2 * attribute + who);
    };
    // A superuser owner may do all that a login may; a superuser login, all that the owner may not.
    if (holds(0, 1))
        return std::nullopt;
    QStringList raised;
    if (holds(0, 0)) {
        raised << QLatin1String(kAttributes[0].name);
    } else {
        for (int attribute = 1; attribute < int(std::size(kAttributes)); ++attribute) {
            if (holds(attribute, 0) && !holds(attribute, 1))
                raised << QLatin1String(kAttributes[attribute].name);
        }
        if (!PQgetisnull(rights.get(), 0, kPredefinedColumn))
            raised << text(rights.get(), kPredefinedColumn);
    }
    if (raised.isEmpty())
        return std::nullopt;
    return QStringLiteral("the login %1 may do what the database's owner (%2) may not (%3), and would do it for "
                          "whatever the owner's role puts into the schema; connect as %2 or a role of the site")
        .arg(text(rights.get(), 0), text(rights.get(), 1), raised.join(QStringLiteral(", ")));
}

} // namespace pelmora::db
