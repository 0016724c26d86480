#include "DatabaseStartup.h"

#include "CommandLine.h"
#include "db/DemoData.h"
#include "db/Migrations.h"

#include <QDir>
#include <QFileInfo>

using namespace pelmora::db;

DatabaseStartup::DatabaseStartup(const CommandLine& commandLine)
{
    const QString configFile = commandLine.configFile.isEmpty() ? SiteSettings::defaultConfigFile() : commandLine.configFile;
    if (!commandLine.configFile.isEmpty() && !QFileInfo::exists(configFile))
        m_error = QStringLiteral("settings file not found: %1").arg(configFile);
    m_site = SiteSettings::load(configFile);

    if (!commandLine.databaseUrl.isEmpty()) {
        const auto parsed = ConnectionSettings::fromUrl(commandLine.databaseUrl);
        if (!parsed) {
            m_error = QStringLiteral("not a database URL (sqlite:PATH or postgresql://user@host:port/name): %1")
                          .arg(commandLine.databaseUrl);
            return;
        }
        ConnectionSettings connection = *parsed;
        if (connection.engine == Engine::Postgres && connection.password.isEmpty() && m_site.hasDatabase)
            connection.password = m_site.connection.password;
        m_site.connection = connection;
        m_site.hasDatabase = true;
    } else if (!m_site.hasDatabase) {
        m_embeddedDefault = true;
        m_site.connection.engine = Engine::Sqlite;
        m_site.connection.sqlitePath = SiteSettings::defaultSqlitePath();
    }
}

std::unique_ptr<Database> DatabaseStartup::open(bool loadDemoData)
{
    if (m_site.connection.engine == Engine::Sqlite && !m_site.connection.sqlitePath.isEmpty())
        QDir().mkpath(QFileInfo(m_site.connection.sqlitePath).absolutePath());
    auto database = std::make_unique<Database>(m_site.connection);
    database->open();
    Migrations::apply(*database);
    if ((loadDemoData || m_embeddedDefault) && !DemoData::isLoaded(*database))
        DemoData::load(*database);
    return database;
}
