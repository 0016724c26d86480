/*
 * Brings a database's schema up to date by running the SQL scripts in the program's resources
 * whose names its ledger table lacks. The two lists are first compared without a lock. If
 * something is pending, the loop in apply opens a transaction, takes the schema lock, compares
 * again, runs the first pending script and records its name, so that the script's changes and its
 * ledger row commit together. Scripts are split into statements here and sent one by one, so that
 * an error can name the statement that failed.
 */
#include "db/Migrations.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/LosslessText.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "db/postgres/SchemaOwner.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>

namespace pelmora::db {

namespace {

const QString kFolder = QStringLiteral(":/migrations");
// The SQL texts below spell this table name out; a change here must be made there too.
const QString kLedger = QStringLiteral("schema_migrations");
// Clients that start at once on a database that needs migrations take turns under this lock.
const QString kSchemaLock = QStringLiteral("pelmora schema migrations");

bool ledgerExists(Database& db)
{
    Query q(db, db.dialect().tableCountQuery());
    q.bind(QStringLiteral(":name"), kLedger);
    return q.scalar().value_or(QVariant(0)).toLongLong() > 0;
}

// Runs on each turn of apply's loop, so it must do nothing where the table exists. PostgreSQL
// refuses a script name longer than the 100 characters of version.
void ensureLedger(Database& db)
{
    Query(db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations ("
                             " version varchar(100) NOT NULL PRIMARY KEY,"
                             " applied_at timestamp NOT NULL)"))
        .exec();
}

QSet<QString> appliedVersions(Database& db)
{
    QSet<QString> versions;
    // A new database has no ledger to select from; the empty set makes all scripts pending.
    if (!ledgerExists(db))
        return versions;
    Query q(db, QStringLiteral("SELECT version FROM schema_migrations"));
    q.exec();
    while (q.next())
        versions.insert(q.text(0));
    return versions;
}

} // namespace

void Migrations::alignIdentities(Database& db)
{
    if (!db.dialect().isPostgres())
        return;
    // The third argument of setval tells whether the value counts as used: a highest id of 7 sets
    // 7 as used, so the next is 8; an empty table sets 1 as unused, so the next is 1. greatest
    // keeps the value from falling to 0, below the least that such a sequence takes by default.
    Query(db,
          QStringLiteral("DO $$ DECLARE r record; BEGIN "
                         "FOR r IN SELECT c.table_name FROM information_schema.columns c "
                         " WHERE c.table_schema = current_schema() AND c.column_name = 'id' AND c.is_identity = 'YES' "
                         "LOOP EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, ''id''), "
                         " greatest(coalesce((SELECT max(id) FROM %I), 0), 1), (SELECT max(id) FROM %I) IS NOT NULL)', "
                         " r.table_name, r.table_name, r.table_name); END LOOP; END $$"))
        .exec();
}

QStringList Migrations::available()
{
    // The order by name is the order in which scripts are applied. It is a text order, so the
    // numbers need their leading zeros: "0002" comes before "0010", but "10" would come before
    // "2".
    QStringList names = QDir(kFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return names;
}

QString Migrations::ledger()
{
    return kLedger;
}

QString Migrations::firstScript()
{
    return available().value(0);
}

QStringList Migrations::pending(Database& db)
{
    const QSet<QString> done = appliedVersions(db);
    QStringList result;
    // Keeps the order of available(), on which apply relies when it takes the first entry.
    for (const QString& name : available())
        if (!done.contains(name))
            result << name;
    return result;
}

QStringList Migrations::apply(Database& db)
{
    // Most starts find nothing to do and take no lock.
    if (pending(db).isEmpty())
        return {};
    // Only the database's owner, logged in and working as itself, changes its schema (SchemaOwner).
    const std::optional<SchemaOwner> schema = SchemaOwner::of(db);
    if (schema && !schema->isOwner)
        throw DbError(
            QStringLiteral("use database %1").arg(db.settings().displayName()),
            QStringLiteral("the database needs an upgrade, which its owner (%1) applies with pelmora --init-db")
                .arg(escapedName(schema->owner)));
    // Clients starting during a long migration wait for it, however long it takes.
    db.setLockWait(Database::kLongLockWaitMs);
    // The guard also runs when a script throws, so the connection does not keep the long wait.
    const auto restoreLockWait = qScopeGuard([&db] { db.setLockWait(Database::kLockWaitMs); });
    QStringList applied;
    for (;;) {
        // One script per transaction, under the schema lock (on SQLite the write lock of the
        // transaction itself). The ledger is read again under the lock: another client may have
        // applied the scripts while this one waited.
        Transaction tx(db);
        tx.lockSeries(kSchemaLock);
        // Made inside the transaction, so a first script that fails takes the new ledger away with
        // it.
        ensureLedger(db);
        const QStringList todo = pending(db);
        if (todo.isEmpty()) {
            tx.commit();
            return applied;
        }
        // Takes one script and reads the list again on the next turn, since another client may get
        // the lock between two transactions.
        const QString& name = todo.first();
        runScript(db, kFolder + QLatin1Char('/') + name, QStringLiteral("apply migration %1").arg(name));
        Migrations::alignIdentities(db);
        Query(db, QStringLiteral("INSERT INTO schema_migrations (version, applied_at) VALUES (:v, %1)")
                      .arg(db.dialect().nowExpression()))
            .bind(QStringLiteral(":v"), name)
            .exec();
        tx.commit();
        // Added after the commit, so the list returned names no script that was rolled back.
        applied << name;
    }
}

QStringList Migrations::splitStatements(const QString& script)
{
    QStringList statements;
    QString current;
    bool inQuote = false;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (!inQuote && (line.isEmpty() || line.startsWith(QLatin1String("--"))))
            continue;
        current += rawLine + QLatin1Char('\n');
        // A doubled quote inside a literal flips the state twice and leaves it as it was. While a
        // literal is open, blank lines and lines that begin with -- are part of its value and are
        // kept.
        for (QChar c : rawLine)
            if (c == QLatin1Char('\''))
                inQuote = !inQuote;
        if (!inQuote && line.endsWith(QLatin1Char(';'))) {
            // The trim comes first: it drops the line break added above, so that chop removes the
            // semicolon.
            current = current.trimmed();
            current.chop(1);
            statements << current;
            current.clear();
        }
    }
    // A last statement without a semicolon is run too.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

void Migrations::runScript(Database& db, const QString& path, const QString& operation,
                           const QHash<QString, QString>& tokens)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(operation, file.errorString());
    QString script = db.dialect().expandDdl(QString::fromUtf8(file.readAll()));
    // The hash gives the tokens in no fixed order, so no value may contain the key of another
    // token. Replacing before the split means that a value can bring whole statements with it.
    for (auto token = tokens.cbegin(); token != tokens.cend(); ++token)
        script.replace(token.key(), token.value());
    for (const QString& statement : splitStatements(script)) {
        try {
            Query(db, statement).exec();
        } catch (const DbError& error) {
            // Thrown again with the caller's operation and the statement's text; the statements
            // after it are not run.
            throw DbError(operation, error.driverText(), statement);
        }
    }
}

} // namespace pelmora::db
