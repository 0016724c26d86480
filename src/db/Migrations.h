#pragma once

#include <QHash>
#include <QStringList>

namespace pelmora::db {

class Database;

// Creates or upgrades the schema: applies the scripts of src/db/migrations (NNNN_name.sql) that
// schema_migrations does not list yet, in order, each in its own transaction. Clients that start
// at once take turns: each script is applied by one of them, the others wait and find it done.
class Migrations {
public:
    // Returns the names of the scripts that were applied. Throws DbError on failure; the failing
    // script leaves nothing behind.
    static QStringList apply(Database& db);
    // Names of scripts not yet applied.
    static QStringList pending(Database& db);
    static QStringList available();

    // Splits a script into statements at semicolons that end a line (outside quotes).
    static QStringList splitStatements(const QString& script);
    // Reads a script (a resource or file), expands the dialect's tokens and the given ones (token
    // -> value: values the program computes itself, never input) and runs its statements in order,
    // inside the caller's transaction. Throws DbError naming the operation on failure.
    // PostgreSQL identities do not move past ids that are inserted explicitly (seed rows, bulk
    // loads): moves each table's identity past its highest id. Nothing to do on SQLite.
    static void alignIdentities(Database& db);

    static void runScript(Database& db, const QString& path, const QString& operation,
                          const QHash<QString, QString>& tokens = {});
};

} // namespace pelmora::db
