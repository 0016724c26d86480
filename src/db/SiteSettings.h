#pragma once

#include "db/ConnectionSettings.h"

#include <QString>

namespace pelmora::db {

// The settings file (INI) of one installation: where the database is and where the report and
// document folders are. Nothing secret is compiled in; a PostgreSQL password may be kept here
// (the file is created readable by its owner only) or in PostgreSQL's own password file.
struct SiteSettings {
    ConnectionSettings connection;
    bool hasDatabaseGroup = false; // the file has a [database] group, usable or not
    bool hasDatabase = false;      // a usable [database] group was read
    QString databaseProblem;       // else why not: "has no [database] group (found: [Database])", ...
    QString pathsProblem;          // why [paths] cannot be read as written, or empty
    QString reportFolder;          // the report templates ("reports" beside the program by default)
    QString documentFolder = QStringLiteral("LIMs_V2");
    QString helpFile;

    static QString defaultConfigFile();
    static QString defaultSqlitePath();
    static QString defaultReportFolder();

    static SiteSettings load(const QString& file);
    // Writes the file, readable and writable by its owner only. Empty paths are not written.
    void save(const QString& file) const;
};

} // namespace pelmora::db
