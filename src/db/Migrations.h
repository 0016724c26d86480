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
    // script leaves nothing behind. On PostgreSQL the schema belongs to the database's owner
    // (SchemaOwner): any other login that finds scripts to apply, or one that works as another
    // role, is refused before anything is made, told that the owner applies them.
    static QStringList apply(Database& db);
    // Names of scripts not yet applied; reading them needs no right to change anything.
    static QStringList pending(Database& db);
    static QStringList available();
    // The table that lists the scripts applied (the ledger), and the first script: the ledger is
    // made with it, so that every database of the program that holds a table lists it.
    static QString ledger();
    static QString firstScript();

    // Splits a script into statements at semicolons that end a line (outside quotes).
    static QStringList splitStatements(const QString& script);
    // PostgreSQL identities do not move past ids that are inserted explicitly (seed rows, bulk
    // loads): moves each table's identity past its highest id. Nothing to do on SQLite.
    static void alignIdentities(Database& db);

    // Reads a script (a resource or file), expands the dialect's tokens and the given ones (token
    // -> value: values the program computes itself, never input) and runs its statements in order,
    // inside the caller's transaction. Throws DbError naming the operation on failure.
    static void runScript(Database& db, const QString& path, const QString& operation,
                          const QHash<QString, QString>& tokens = {});
};

} // namespace pelmora::db
