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

// The rights that the login is checked for: a superuser's, the right to make and change roles, and
// the predefined roles that read or write the server's files or run its programs. Each is held by a
// role r of the catalogue, and is a login's where it is a member of such a role.
struct Right {
    const char* name;
    const char* heldBy; // a condition on r
};
constexpr Right kRights[] = {
    {"superuser", "r.rolsuper"},
    {"CREATEROLE", "r.rolcreaterole"},
    {"pg_read_server_files", "r.rolname OPERATOR(pg_catalog.=) 'pg_read_server_files'::pg_catalog.name"},
    {"pg_write_server_files", "r.rolname OPERATOR(pg_catalog.=) 'pg_write_server_files'::pg_catalog.name"},
    {"pg_execute_server_program", "r.rolname OPERATOR(pg_catalog.=) 'pg_execute_server_program'::pg_catalog.name"},
};
constexpr int kFirstRightColumn = 2;

// The login's name, the owner's, and for each right whether the login holds it and whether the
// owner does.
QByteArray rightsStatement()
{
    QString statement = QStringLiteral("SELECT SESSION_USER, pg_catalog.pg_get_userbyid(d.datdba)");
    for (const Right& right : kRights)
        for (const char* role : {"SESSION_USER", "d.datdba"})
            statement += QStringLiteral(", EXISTS (SELECT FROM pg_catalog.pg_roles r WHERE %1"
                                        " AND pg_catalog.pg_has_role(%2, r.oid, 'MEMBER'::pg_catalog.text))")
                             .arg(QLatin1String(right.heldBy), QLatin1String(role));
    statement += QStringLiteral(" FROM pg_catalog.pg_database d"
                                " WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()");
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
    // Whether the login (0) or the owner (1) holds the right.
    const auto holds = [&rights](int right, int who) {
        return isTrue(rights.get(), kFirstRightColumn + 2 * right + who);
    };
    // A superuser owner may do all that a login may; a superuser login, all that the owner may not.
    if (holds(0, 1))
        return std::nullopt;
    QStringList raised;
    for (int right = 0; right < int(std::size(kRights)); ++right) {
        if (holds(right, 0) && !holds(right, 1))
            raised << QLatin1String(kRights[right].name);
        if (right == 0 && !raised.isEmpty())
            break;
    }
    if (raised.isEmpty())
        return std::nullopt;
    return QStringLiteral("the login %1 may do what the database's owner (%2) may not (%3), and would do it for "
                          "whatever the owner's role puts into the schema; connect as %2 or a role of the site")
        .arg(text(rights.get(), 0), text(rights.get(), 1), raised.join(QStringLiteral(", ")));
}

} // namespace pelmora::db
