#include "db/Migrations.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace pelmora::db {

namespace {

const QString kFolder = QStringLiteral(":/migrations");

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
    Query q(db, QStringLiteral("SELECT version FROM schema_migrations"));
    q.exec();
    while (q.next())
        versions.insert(q.text(0));
    return versions;
}

// PostgreSQL identities do not move past ids that a script inserts explicitly (seed rows).
void alignIdentities(Database& db)
{
    if (!db.dialect().isPostgres())
        return;
    Query(db, QStringLiteral(
                  "DO $$ DECLARE r record; BEGIN "
                  "FOR r IN SELECT c.table_name FROM information_schema.columns c "
                  " WHERE c.table_schema = current_schema() AND c.column_name = 'id' AND c.is_identity = 'YES' "
                  "LOOP EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, ''id''), "
                  " greatest(coalesce((SELECT max(id) FROM %I), 0), 1), (SELECT max(id) FROM %I) IS NOT NULL)', "
                  " r.table_name, r.table_name, r.table_name); END LOOP; END $$"))
        .exec();
}

} // namespace

QStringList Migrations::available()
{
    QStringList names = QDir(kFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return names;
}

QStringList Migrations::pending(Database& db)
{
    ensureLedger(db);
    const QSet<QString> done = appliedVersions(db);
    QStringList result;
    for (const QString& name : available())
        if (!done.contains(name))
            result << name;
    return result;
}

QStringList Migrations::apply(Database& db)
{
    const QStringList todo = pending(db);
    for (const QString& name : todo) {
        Transaction tx(db);
        runScript(db, kFolder + QLatin1Char('/') + name, QStringLiteral("apply migration %1").arg(name));
        alignIdentities(db);
        Query(db, QStringLiteral("INSERT INTO schema_migrations (version, applied_at) VALUES (:v, %1)")
                      .arg(db.dialect().nowExpression()))
            .bind(QStringLiteral(":v"), name)
            .exec();
        tx.commit();
    }
    return todo;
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
        for (QChar c : rawLine)
            if (c == QLatin1Char('\''))
                inQuote = !inQuote;
        if (!inQuote && line.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            statements << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

void Migrations::runScript(Database& db, const QString& path, const QString& operation, const QHash<QString, QString>& tokens)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(operation, file.errorString());
    QString script = db.dialect().expandDdl(QString::fromUtf8(file.readAll()));
    for (auto token = tokens.cbegin(); token != tokens.cend(); ++token)
        script.replace(token.key(), token.value());
    for (const QString& statement : splitStatements(script)) {
        QSqlQuery q(db.connection());
        if (!q.exec(statement))
            throw DbError(operation, q.lastError().text(), statement);
    }
}

} // namespace pelmora::db
