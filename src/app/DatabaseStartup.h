#pragma once

#include "db/Database.h"
#include "db/SiteSettings.h"

#include <QString>
#include <memory>

struct CommandLine;

// Resolves which database the program works on (--db, the settings file, or the embedded default),
// opens it and brings its schema up to date. The embedded default is created with the demo data
// on its first start, and so is the settings file at its default place (owner-only), for the site
// to edit.
class DatabaseStartup {
public:
    explicit DatabaseStartup(const CommandLine& commandLine);

    const pelmora::db::SiteSettings& siteSettings() const { return m_site; }
    // One line saying what is wrong with the command line's database options, or empty.
    const QString& settingsError() const { return m_error; }

    // Opens and migrates; throws DbError when the database cannot be opened or upgraded.
    std::unique_ptr<pelmora::db::Database> open(bool loadDemoData);

private:
    void createSettingsFile() const;

    pelmora::db::SiteSettings m_site;
    QString m_configFile;
    bool m_embeddedDefault = false;
    bool m_configFileMissing = false;
    QString m_error;
};
