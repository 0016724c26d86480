/*
 * Gives each test a database of its own, copied from the migrated template, and takes it away
 * afterwards. On SQLite the template's pages are copied into a named in-memory database; on
 * PostgreSQL the server clones the template database. The constructor finishes the copy before it
 * opens the connection that the test uses, and the destructor closes the connections before it
 * drops anything. Unique names keep databases of parallel processes apart.
 */
#include "support/TestDatabase.h"

#include "db/DriverTransaction.h"
#include "db/Query.h"
#include "support/TemplateDatabase.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <sqlite3.h>
#include <stdexcept>

namespace pelmora::test {

namespace {

// Copies the template file into the (empty) database of the connection, page by page.
void copySqliteTemplate(db::Database& target)
{
    const QVariant handle = target.driverHandle();
    // The handle's bytes are read as a sqlite3 pointer below, so its type is checked first.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw std::runtime_error("the SQLite driver gives no handle");
    sqlite3* destination = *static_cast<sqlite3* const*>(handle.data());
    sqlite3* source = nullptr;
    const QByteArray path = TemplateDatabase::sqliteFile().toUtf8();
    int result = sqlite3_open_v2(path.constData(), &source, SQLITE_OPEN_READONLY, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
        // A step of -1 copies all pages at once and ends with SQLITE_DONE; that, not SQLITE_OK, is
        // the success tested below.
        result = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(destination);
        if (backup)
            sqlite3_backup_finish(backup);
    }
    // Closed on failure too, since a failed open can still leave a handle; closing null does
    // nothing.
    sqlite3_close(source);
    if (result != SQLITE_DONE)
        throw std::runtime_error(std::string("the test template could not be copied: ") + sqlite3_errstr(result));
}

} // namespace

QString uniqueSuffix()
{
    // With a number of this run: a process id comes again.
    static const quint32 run = QRandomGenerator::system()->generate();
    static QAtomicInteger<quint64> counter;
    // Process id, run number as eight hex digits, and a counter from 1, for example
    // 4711_0a1b2c3d_1.
    return QStringLiteral("%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(run, 8, 16, QLatin1Char('0'))
        .arg(++counter);
}

void runOnTestServer(const QString& sql)
{
    db::Database server(TemplateDatabase::postgresServer());
    server.open();
    db::Query(server, sql).exec(); // names made by the tests, never input
}

db::Engine engineUnderTest()
{
    // Both postgres and postgresql match; anything else, an unset variable included, means SQLite.
    return qEnvironmentVariable("PELMORA_TEST_ENGINE").startsWith(QLatin1String("postgres")) ? db::Engine::Postgres
                                                                                             : db::Engine::Sqlite;
}

bool postgresAvailable()
{
    return !qEnvironmentVariable("PELMORA_TEST_PG").isEmpty();
}

TestDatabase::TestDatabase()
{
    if (engineUnderTest() == db::Engine::Sqlite) {
        m_settings.engine = db::Engine::Sqlite;
        m_settings.sqlitePath = QStringLiteral("file:pelmora_test_%1?mode=memory&cache=shared").arg(uniqueSuffix());
        // An in-memory database lives only while a connection is open, so this one opens before
        // the copy and closes last.
        m_keepAlive = std::make_unique<db::Database>(m_settings);
        m_keepAlive->open();
        copySqliteTemplate(*m_keepAlive);
    } else {
        const QString templateName = TemplateDatabase::postgresName();
        m_postgresDatabase = QStringLiteral("t_") + uniqueSuffix();
        // FILE_COPY clones the template's files instead of writing every block through the
        // write-ahead log.
        runOnTestServer(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(m_postgresDatabase, templateName));
        m_settings = TemplateDatabase::postgresServer();
        m_settings.databaseName = m_postgresDatabase;
    }
    m_db = std::make_unique<db::Database>(m_settings);
    m_db->open();
}

TestDatabase::~TestDatabase()
{
    // Asked while the connection is still open. ADD_FAILURE marks the test as failed but does not
    // return, so the cleanup below still runs.
    if (db::isOpenTransaction(db::DriverTransactionOf(m_db->driverHandle())))
        ADD_FAILURE() << "The test left a transaction open on its database";
    m_db.reset();
    m_keepAlive.reset();
    // FORCE ends sessions that a test still holds through openAnotherConnection. On SQLite the
    // name is empty and nothing is dropped.
    if (!m_postgresDatabase.isEmpty())
        runOnTestServer(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(m_postgresDatabase));
}

std::unique_ptr<db::Database> TestDatabase::openAnotherConnection() const
{
    auto other = std::make_unique<db::Database>(m_settings);
    other->open();
    return other;
}

qint64 DbTest::count(const QString& sql)
{
    db::Query q(db(), sql);
    return q.scalar().value_or(QVariant(0)).toLongLong();
}

} // namespace pelmora::test
