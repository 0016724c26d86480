#include "ScratchDatabase.h"

#include "db/Database.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QFile>

namespace pelmora::test {

namespace {

db::ConnectionSettings testServer()
{
    return *db::ConnectionSettings::fromUrl(qEnvironmentVariable("PELMORA_TEST_PG"));
}

void runOnServer(const QString& sql)
{
    db::Database server(testServer());
    server.open();
    db::Query(server, sql).exec();
}

} // namespace

ScratchDatabase::ScratchDatabase()
{
    QFile(configFile()).open(QIODevice::WriteOnly);
    if (engineUnderTest() == db::Engine::Postgres) {
        static QAtomicInteger<int> counter;
        m_settings = testServer();
        const QString name =
            QStringLiteral("pelmora_scratch_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        runOnServer(QStringLiteral("CREATE DATABASE ") + name); // a generated name, no input
        m_url = QStringLiteral("postgresql://%1@%2:%3/%4")
                    .arg(m_settings.user, m_settings.host)
                    .arg(m_settings.port)
                    .arg(name);
        m_settings.databaseName = name;
    } else {
        m_settings.sqlitePath = m_dir.filePath(QStringLiteral("scratch.db"));
        m_url = QStringLiteral("sqlite:") + m_settings.sqlitePath;
    }
}

ScratchDatabase::~ScratchDatabase()
{
    if (m_settings.engine == db::Engine::Postgres)
        runOnServer(QStringLiteral("DROP DATABASE IF EXISTS ") + m_settings.databaseName
                    + QStringLiteral(" WITH (FORCE)"));
}

} // namespace pelmora::test
