#include "support/TestDatabase.h"

#include "db/Migrations.h"
#include "db/Query.h"

#include <QAtomicInteger>
#include <QCoreApplication>

namespace pelmora::test {

namespace {

QString uniqueSuffix()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

db::ConnectionSettings postgresServer()
{
    const auto settings = db::ConnectionSettings::fromUrl(qEnvironmentVariable("PELMORA_TEST_PG"));
    if (!settings)
        throw std::runtime_error("PELMORA_TEST_PG is not a postgresql:// URL");
    return *settings;
}

} // namespace

db::Engine engineUnderTest()
{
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
        m_keepAlive = std::make_unique<db::Database>(m_settings);
        m_keepAlive->open();
    } else {
        m_settings = postgresServer();
        m_schema = QStringLiteral("t_") + uniqueSuffix();
        db::Database admin(m_settings);
        admin.open();
        db::Query(admin, QStringLiteral("CREATE SCHEMA ") + m_schema).exec(); // a generated name, no input
        m_settings.searchPath = m_schema;
    }
    m_db = std::make_unique<db::Database>(m_settings);
    m_db->open();
    db::Migrations::apply(*m_db);
}

TestDatabase::~TestDatabase()
{
    m_db.reset();
    m_keepAlive.reset();
    if (!m_schema.isEmpty()) {
        db::ConnectionSettings adminSettings = m_settings;
        adminSettings.searchPath.clear();
        db::Database admin(adminSettings);
        admin.open();
        db::Query(admin, QStringLiteral("DROP SCHEMA ") + m_schema + QStringLiteral(" CASCADE")).exec();
    }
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
