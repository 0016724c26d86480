#pragma once

#include "db/ConnectionSettings.h"

#include <QString>

namespace pelmora::db {

// The settings file (INI) of one installation: where the database is and where the report and
// document folders are. Nothing secret is compiled in; a PostgreSQL password may be kept here
// (the file is created readable by its owner only) or in PostgreSQL's own password file.
struct SiteSettings {
    ConnectionSettings connection;
    // Why the file is not read at all, or empty: it cannot be read, or users other than its owner and
    // root may change it (othersMayWrite), who would choose where the program connects, with the
    // password written in it, and which report templates it runs.
    QString fileProblem;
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

    // Reads the file once, from the file as opened and checked; nothing of it where it is not taken.
    static SiteSettings load(const QString& file);
    // Writes the file, readable and writable by its owner only. Empty paths are not written.
    void save(const QString& file) const;
};

} // namespace pelmora::db
