/*
 * Ties a database to the lifetime of one object: the constructor creates it on the PostgreSQL test
 * server or only picks a file path for SQLite, and the destructor drops the former, while the
 * SQLite file goes with the temporary folder.
 */
#include "ScratchDatabase.h"

#include "support/TemplateDatabase.h"
#include "support/TestDatabase.h"

#include <QFile>

namespace pelmora::test {

ScratchDatabase::ScratchDatabase(const QString& owner)
{
    QFile(configFile()).open(QIODevice::WriteOnly);
    if (engineUnderTest() == db::Engine::Postgres) {
        m_settings = TemplateDatabase::postgresServer();
        m_settings.databaseName = QStringLiteral("pelmora_scratch_") + uniqueSuffix();
        // Generated names, no input.
        runOnTestServer(QStringLiteral("CREATE DATABASE ") + m_settings.databaseName
                        + (owner.isEmpty() ? QString() : QStringLiteral(" OWNER ") + owner));
    } else {
        m_settings.sqlitePath = m_dir.filePath(QStringLiteral("scratch.db"));
    }
}

ScratchDatabase::~ScratchDatabase()
{
    // FORCE ends sessions that are still connected, for example from a program run that has not
    // finished; without it they would make the drop fail.
    if (m_settings.engine == db::Engine::Postgres)
        runOnTestServer(QStringLiteral("DROP DATABASE IF EXISTS ") + m_settings.databaseName
                        + QStringLiteral(" WITH (FORCE)"));
}

QString ScratchDatabase::urlAs(const QString& role) const
{
    // SQLite has no roles, so the argument is ignored here.
    if (m_settings.engine != db::Engine::Postgres)
        return QStringLiteral("sqlite:") + m_settings.sqlitePath;
    return QStringLiteral("postgresql://%1@%2:%3/%4")
        .arg(role, m_settings.host)
        .arg(m_settings.port)
        .arg(m_settings.databaseName);
}

db::ConnectionSettings ScratchDatabase::settingsAs(const QString& role) const
{
    db::ConnectionSettings settings = m_settings;
    settings.user = role;
    return settings;
}

} // namespace pelmora::test
