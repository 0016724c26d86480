#include "DatabaseStartup.h"

#include "CommandLine.h"
#include "db/DemoData.h"
#include "db/Migrations.h"

#include <QDir>
#include <QFileInfo>

using namespace pelmora::db;

DatabaseStartup::DatabaseStartup(const CommandLine& commandLine)
{
    m_configFile = commandLine.configFile.isEmpty() ? SiteSettings::defaultConfigFile() : commandLine.configFile;
    m_configFileMissing = !QFileInfo::exists(m_configFile);
    if (!commandLine.configFile.isEmpty() && m_configFileMissing)
        m_error = QStringLiteral("settings file not found: %1").arg(m_configFile);
    m_site = SiteSettings::load(m_configFile);

    if (!commandLine.databaseUrl.isEmpty()) {
        const auto parsed = ConnectionSettings::fromUrl(commandLine.databaseUrl);
        if (!parsed) {
            m_error = QStringLiteral("not a database URL (sqlite:PATH or postgresql://user@host:port/name): %1")
                          .arg(commandLine.databaseUrl);
            return;
        }
        ConnectionSettings connection = *parsed;
        // The settings file's password belongs to the server it names; it is never sent elsewhere.
        const ConnectionSettings& configured = m_site.connection;
        if (connection.engine == Engine::Postgres && connection.password.isEmpty() && m_site.hasDatabase
            && configured.engine == Engine::Postgres && configured.host == connection.host
            && configured.port == connection.port && configured.user == connection.user)
            connection.password = configured.password;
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
    if (m_embeddedDefault && m_configFileMissing)
        createSettingsFile();
    return database;
}

void DatabaseStartup::createSettingsFile() const
{
    // Only the site's own choices go into the file: the embedded database and the report folder
    // beside the program stay defaults, found anew at every start.
    SiteSettings initial = m_site;
    initial.hasDatabase = false;
    initial.reportFolder.clear();
    initial.save(m_configFile);
}
