#pragma once

#include "db/Database.h"
#include "db/SiteSettings.h"

#include <QString>
#include <memory>

struct CommandLine;

// Resolves which database the program works on (--db, the settings file, or the embedded default),
// opens it and brings its schema up to date. Only the first start without any settings file uses
// the embedded default: it is created with the demo data, and so is the settings file at its
// default place (owner-only), naming it, for the site to edit. A settings file that names no
// usable database, or an SQLite file that does not exist, is an error: only --init-db creates one.
// So, for every task, is an SQLite path that the program cannot use whole (SqliteFile::unusablePath).
// So is a [database] group that cannot be read (a key that is neither the program's nor libpq's, a
// bad port, an empty host, a value that the file cannot hold as written), also beside --db, and so
// is a settings file that users other than its owner and root may change (db::othersMayWrite).
class DatabaseStartup {
public:
    explicit DatabaseStartup(const CommandLine& commandLine);

    const pelmora::db::SiteSettings& siteSettings() const { return m_site; }
    // One line saying what is wrong with the settings file, the command line's database options
    // or the database file that they name, or empty.
    const QString& settingsError() const { return m_error; }
    // One line of warning about the settings file (a password that others can read), or empty.
    const QString& settingsWarning() const { return m_warning; }

    // Opens and migrates, loading the demo data into the embedded default and for loadDemoData;
    // throws DbError when the database cannot be opened or upgraded, when a role outside the
    // owner's may create objects in the program's schema, and for --init-db, before anything is
    // made, when it logged in as another role than the database's owner or works as another
    // (SchemaOwner). An SQLite file that it made for the work is removed again where the work
    // fails, with the folders and the writers' queue made for it.
    std::unique_ptr<pelmora::db::Database> open(bool loadDemoData);

private:
    void migrate(pelmora::db::Database& database, bool loadDemoData);
    bool readSettingsFile(bool named);
    void useDatabaseUrl(const QString& url);
    void createSettingsFile() const;

    pelmora::db::SiteSettings m_site;
    QString m_configFile;
    QString m_shownConfigFile; // as messages name it, without what may be a password in it
    bool m_mayCreate = false;  // --init-db: may create the database file and change the schema
    bool m_embeddedDefault = false;
    bool m_configFileMissing = false;
    QString m_error;
    QString m_warning;
};
