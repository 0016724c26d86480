/*
 * Builds a migrated database once and keeps it for later test processes to copy, as a file for
 * SQLite or as a database on the PostgreSQL server. Both builders go the same way: make a name
 * from the program and a digest, take a lock, look for a finished template, and otherwise migrate
 * under a temporary name and rename. The final name therefore appears only after the migrations
 * have succeeded. Older templates of the same program are removed while the lock is held.
 */
#include "support/TemplateDatabase.h"

#include "db/Database.h"
#include "db/Migrations.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <stdexcept>

namespace pelmora::test {

namespace {

QString templateFolder()
{
    const QString configured = qEnvironmentVariable("PELMORA_TEST_TEMPLATES");
    return configured.isEmpty() ? QStringLiteral(PELMORA_TEST_TEMPLATE_DIR) : configured;
}

// Lower case matters on PostgreSQL: unquoted names in CREATE DATABASE are folded to lower case,
// while the lookup in pg_database compares the exact spelling.
QString programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toLower();
}

// Everything the migrated schema depends on: the scripts and the program that runs them.
QString digest()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& name : db::Migrations::available()) {
        QFile script(QStringLiteral(":/migrations/") + name);
        if (!script.open(QIODevice::ReadOnly))
            throw std::runtime_error("a migration script cannot be read");
        hash.addData(name.toUtf8());
        hash.addData(script.readAll());
    }
    // Size and modification time stand for the program's contents, so a relinked program gets a
    // new digest even when no script changed.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    hash.addData(QByteArray::number(program.size()));
    hash.addData(QByteArray::number(program.lastModified().toMSecsSinceEpoch()));
    // Twelve digits keep names short: PostgreSQL cuts names at 63 bytes, and tpl_, the underscore,
    // the digest and _new take 21, which leaves 42 for the program name.
    return QString::fromLatin1(hash.result().toHex().left(12));
}

void run(db::Database& db, const QString& sql)
{
    db::Query(db, sql).exec(); // names made here, never input
}

QString buildSqliteTemplate()
{
    const QDir folder(templateFolder());
    if (!folder.mkpath(QStringLiteral(".")))
        throw std::runtime_error("the test template folder cannot be made");
    const QString stem = programName() + QLatin1Char('-');
    const QString path = folder.filePath(stem + digest() + QStringLiteral(".sqlite"));
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // stale only when its owner is gone, however long a migration takes
    if (!lock.lock())
        throw std::runtime_error("the test template cannot be locked");
    // Looked up only under the lock, so a process that waited finds the file its predecessor
    // finished.
    if (QFileInfo::exists(path))
        return path;

    const QString building = path + QStringLiteral(".new");
    // A run that died while migrating can leave a half-built file here; migrating must start from
    // an empty one.
    QFile::remove(building);
    {
        // The inner block closes the connection before the file is renamed.
        db::ConnectionSettings settings;
        settings.engine = db::Engine::Sqlite;
        settings.sqlitePath = building;
        db::Database db(settings);
        db.open();
        db::Migrations::apply(db);
        run(db, QStringLiteral("PRAGMA journal_mode=DELETE")); // one file, nothing beside it
    }
    // The pattern ends in .sqlite, so the file just built, which ends in .sqlite.new, is not among
    // those removed.
    for (const QString& older : folder.entryList({stem + QStringLiteral("*.sqlite")}, QDir::Files))
        QFile::remove(folder.filePath(older));
    if (!QFile::rename(building, path))
        throw std::runtime_error("the test template cannot be put in place");
    return path;
}

bool databaseExists(db::Database& server, const QString& name)
{
    db::Query q(server, QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = :name"));
    q.bind(QStringLiteral(":name"), name);
    return q.scalar().value_or(QVariant(0)).toLongLong() > 0;
}

QString buildPostgresTemplate()
{
    const QString stem = QStringLiteral("tpl_") + programName() + QLatin1Char('_');
    const QString name = stem + digest();
    // The advisory lock belongs to this session, so the connection has to stay open until the
    // function ends.
    db::Database server(TemplateDatabase::postgresServer());
    server.open();
    // The server hashes the name, so every process of the program asks for the same lock (a
    // hash of Qt's is seeded afresh in each process).
    db::execute(server, QStringLiteral("SELECT pg_advisory_lock(hashtext(:stem))"), {{QStringLiteral(":stem"), stem}});
    // Declared after the connection and so run before it closes, on a normal return as well as on
    // an exception.
    const auto unlock = qScopeGuard([&] {
        db::execute(server, QStringLiteral("SELECT pg_advisory_unlock(hashtext(:stem))"),
                    {{QStringLiteral(":stem"), stem}});
    });
    if (databaseExists(server, name))
        return name;

    const QString building = name + QStringLiteral("_new");
    run(server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
    run(server, QStringLiteral("CREATE DATABASE %1").arg(building));
    {
        // This connection must be gone before the rename, which PostgreSQL refuses while anyone is
        // connected to the database.
        db::ConnectionSettings settings = TemplateDatabase::postgresServer();
        settings.databaseName = building;
        db::Database db(settings);
        db.open();
        db::Migrations::apply(db);
    }
    // Nobody may connect to a template while it is copied; autovacuum included.
    run(server, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
    run(server, QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false IS_TEMPLATE true").arg(name));

    db::Query older(
        server,
        QStringLiteral("SELECT datname FROM pg_database WHERE left(datname, :length) = :stem AND datname <> :name"));
    // The prefix is compared by length rather than with LIKE, where each underscore in the stem
    // would match any character.
    older.bind(QStringLiteral(":length"), int(stem.size()))
        .bind(QStringLiteral(":stem"), stem)
        .bind(QStringLiteral(":name"), name)
        .exec();
    QStringList stale;
    // The names are read out first, so the result is finished with before the same connection runs
    // the drops.
    while (older.next())
        stale << older.text(0);
    for (const QString& old : std::as_const(stale)) {
        // PostgreSQL does not drop a database that is still marked as a template.
        run(server, QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE false").arg(old));
        run(server, QStringLiteral("DROP DATABASE %1").arg(old));
    }
    return name;
}

} // namespace

// Gives a fresh copy of the settings on each call, so a caller may put its own databaseName into
// them.
db::ConnectionSettings TemplateDatabase::postgresServer()
{
    const auto settings = db::ConnectionSettings::fromUrl(qEnvironmentVariable("PELMORA_TEST_PG"));
    if (!settings)
        throw std::runtime_error("PELMORA_TEST_PG is not a postgresql:// URL");
    return *settings;
}

QString TemplateDatabase::sqliteFile()
{
    // Built on the first call and remembered for the process; if building throws, the next call
    // tries again.
    static const QString path = buildSqliteTemplate();
    return path;
}

QString TemplateDatabase::postgresName()
{
    static const QString name = buildPostgresTemplate();
    return name;
}

} // namespace pelmora::test
