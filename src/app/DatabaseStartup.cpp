#include "DatabaseStartup.h"

#include "CommandLine.h"
#include "DemoSignatures.h"
#include "datagen/Laboratory.h"
#include "db/DbError.h"
#include "db/DemoData.h"
#include "db/LosslessText.h"
#include "db/Migrations.h"
#include "db/ShellWord.h"
#include "db/UrlPassword.h"
#include "db/postgres/SchemaOwner.h"
#include "db/sqlite/SqliteFile.h"
#include "documents/DemoDocumentFiles.h"
#include "documents/DocumentFiles.h"

#include <QFileInfo>

using namespace pelmora::db;

namespace {

// --init-db makes or upgrades the schema as the database's owner only (SchemaOwner), logged in as
// the owner and working as it: the tables of any other role, a member of the owner's role too,
// would lock the owner's login out, and a session of any other login (one whose role a setting
// switched to the owner's too) would run what the owner's role has put into the schema with its
// own rights. Refused before any statement that reads or writes the program's tables.
void refuseInitByOtherRole(Database& db)
{
    const std::optional<SchemaOwner> schema = SchemaOwner::of(db);
    if (!schema || schema->isOwner)
        return;
    const QString operation = QStringLiteral("create or upgrade the schema of %1").arg(db.settings().displayName());
    if (schema->login != schema->owner)
        throw DbError(operation, QStringLiteral("%1 is not the database's owner (%2); run --init-db as %2")
                                     .arg(escapedName(schema->login), escapedName(schema->owner)));
    throw DbError(operation, QStringLiteral("%1 works as %2, a role that a setting switched to; run --init-db as %1 "
                                            "with no role set")
                                 .arg(escapedName(schema->owner), escapedName(schema->role)));
}

// Every start, before a statement uses the program's schema: no role outside the owner's may put
// anything into it (SchemaOwner::othersCreating), and nothing that one put there before stands in
// it (SchemaOwner::othersObjects). --init-db first takes away the grant to PUBLIC, after which no
// such object can be added between the check and the statements that would use it.
void refuseOthersInSchema(Database& db)
{
    QString problem = SchemaOwner::othersCreating(db);
    if (problem.isEmpty())
        problem = SchemaOwner::othersObjects(db);
    if (!problem.isEmpty())
        throw DbError(QStringLiteral("use database %1").arg(db.settings().displayName()), problem);
}

} // namespace

DatabaseStartup::DatabaseStartup(const CommandLine& commandLine) : m_mayCreate(commandLine.initDb)
{
    const bool named = !commandLine.configFile.isEmpty();
    m_configFile = named ? commandLine.configFile : SiteSettings::defaultConfigFile();
    m_shownConfigFile = escapedName(textWithoutPassword(m_configFile));
    if (!readSettingsFile(named))
        return;
    // The settings file names the database unless --db does. A [database] group that the program
    // cannot read is refused beside --db too: its password would not reach the server it names.
    const bool fileNamesDatabase = commandLine.databaseUrl.isEmpty() && !m_configFileMissing;
    if (!m_site.hasDatabase && (fileNamesDatabase || m_site.hasDatabaseGroup)) {
        m_error = QStringLiteral("settings file %1 %2").arg(m_shownConfigFile, m_site.databaseProblem);
        return;
    }
    if (!commandLine.databaseUrl.isEmpty()) {
        useDatabaseUrl(commandLine.databaseUrl);
    } else if (m_configFileMissing) {
        m_embeddedDefault = true;
        m_site.connection = ConnectionSettings();
        m_site.connection.sqlitePath = SiteSettings::defaultSqlitePath();
        m_site.hasDatabase = true;
    }
    if (!m_error.isEmpty() || m_site.connection.engine != Engine::Sqlite)
        return;
    m_error = SqliteFile::unusablePath(m_site.connection.sqlitePath);
    if (m_error.isEmpty() && !m_mayCreate && !m_embeddedDefault)
        m_error = SqliteFile::problem(m_site.connection.sqlitePath,
                                      commandLine.taskOnSameDatabase(QStringLiteral("--init-db")));
}

bool DatabaseStartup::readSettingsFile(bool named)
{
    // Whatever stands at the settings file's place must be a settings file: a typo must never let
    // the program fall back to the embedded demo database.
    const QFileInfo file(m_configFile);
    m_configFileMissing = !file.exists();
    if (m_configFileMissing && named)
        m_error = QStringLiteral("settings file not found: %1").arg(m_shownConfigFile);
    else if (!m_configFileMissing && !file.isFile())
        m_error = QStringLiteral("settings file %1 is not a file").arg(m_shownConfigFile);
    else if (!m_configFileMissing && !file.isReadable())
        m_error = QStringLiteral("settings file %1 cannot be read").arg(m_shownConfigFile);
    if (!m_error.isEmpty())
        return false;
    m_site = SiteSettings::load(m_configFile);
    for (const QString& problem : {m_site.fileProblem, m_site.pathsProblem}) {
        if (!problem.isEmpty()) {
            m_error = QStringLiteral("settings file %1 %2").arg(m_shownConfigFile, problem);
            return false;
        }
    }
    if (m_site.connection.holdsPassword() && (file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther))) {
        // The command names the file only where the message shows its name as it is.
        const QString mending = m_shownConfigFile == m_configFile
                                    ? QStringLiteral(" (chmod 600 %1)").arg(shellWord(m_configFile))
                                    : QString();
        m_warning = QStringLiteral("settings file %1 holds a password and can be read by others%2")
                        .arg(m_shownConfigFile, mending);
    }
    return true;
}

void DatabaseStartup::useDatabaseUrl(const QString& url)
{
    QString problem;
    const auto parsed = ConnectionSettings::fromUrl(url, &problem);
    if (!parsed) {
        m_error = CommandLine::namedValue(QStringLiteral("--db"), url) + QLatin1Char(' ') + problem;
        return;
    }
    ConnectionSettings connection = *parsed;
    // The settings file's password goes only where the file sends it: a URL without a password of
    // its own takes it where it connects exactly as the file does, to the same host, hostaddr and
    // port as the same user, with no option of its own that differs from the file's on where or how
    // it connects (sslmode, TLS's other options, service, requirepeer, ...: connectsAs); the file's
    // options then come with it where the URL leaves them out. Any other URL connects with its own
    // options alone, and with libpq's password file or no password.
    const ConnectionSettings& configured = m_site.connection;
    if (connection.engine == Engine::Postgres && connection.password.isEmpty() && m_site.hasDatabase
        && configured.engine == Engine::Postgres && !configured.password.isEmpty()) {
        ConnectionSettings asConfigured = connection;
        asConfigured.options = configured.options;
        asConfigured.options.insert(connection.options);
        if (asConfigured.connectsAs(configured)) {
            connection = asConfigured;
            connection.password = configured.password;
        }
    }
    m_site.connection = connection;
    m_site.hasDatabase = true;
}

std::unique_ptr<Database> DatabaseStartup::open(bool loadDemoData)
{
    auto database = std::make_unique<Database>(m_site.connection);
    if (!(m_mayCreate || m_embeddedDefault)) {
        database->open();
        migrate(*database, loadDemoData);
        return database;
    }
    try {
        database->create();
        migrate(*database, loadDemoData);
    } catch (...) {
        // A file that the next start would find empty, and refuse, is not left behind, nor the
        // folders and the queue made with it.
        database->removeMade();
        throw;
    }
    return database;
}

void DatabaseStartup::migrate(Database& database, bool loadDemoData)
{
    // Where libpq chose the database (a URL that names none), the demo mode, the demo's folders and
    // the captions go by the name that the server gives it, which the open connection's settings hold.
    m_site.connection.databaseName = database.settings().databaseName;
    if (m_mayCreate) {
        refuseInitByOtherRole(database);
        SchemaOwner::revokeCreateFromPublic(database);
    }
    refuseOthersInSchema(database);
    Migrations::apply(database);
    if (loadDemoData || m_embeddedDefault) {
        // Besides the demo rows, a month of generated jobs on their master data, the signature
        // pictures of the certificates' signatories and the demo's document files, all in the
        // demo's one transaction.
        DemoData::loadIfMissing(database, [this](Database& db) {
            pelmora::datagen::AddJobHistory(db, pelmora::datagen::DemoWorkOptions(db.serverNow().date()));
            StoreDemoSignatures(db);
            pelmora::documents::WriteMissingDemoFiles(db, pelmora::documents::DocumentFolders::forSite(
                                                              m_site.documentFolder, m_site.connection.databaseName));
        });
    }
    if (m_embeddedDefault && m_configFileMissing)
        createSettingsFile();
}

void DatabaseStartup::createSettingsFile() const
{
    // The site's file names the embedded database, so that a later start never creates another
    // one in its place; the report folder beside the program stays a default, found anew at
    // every start.
    SiteSettings initial = m_site;
    initial.reportFolder.clear();
    initial.save(m_configFile);
}
