#include "db/SiteSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace pelmora::db {

QString SiteSettings::defaultConfigFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/pelmora.ini");
}

QString SiteSettings::defaultSqlitePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/pelmora.db");
}

QString SiteSettings::defaultReportFolder()
{
    // Installed beside the program, or the source tree's folder when run from a build directory.
    const QDir appDir(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {appDir.filePath(QStringLiteral("reports")), appDir.filePath(QStringLiteral("../../reports")),
          QStringLiteral(PELMORA_SOURCE_REPORTS)}) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return appDir.filePath(QStringLiteral("reports"));
}

SiteSettings SiteSettings::load(const QString& file)
{
    SiteSettings s;
    s.reportFolder = defaultReportFolder();
    if (!QFileInfo::exists(file))
        return s;
    QSettings ini(file, QSettings::IniFormat);
    const QStringList groups = ini.childGroups();
    s.hasDatabaseGroup = groups.contains(QStringLiteral("database"));
    if (s.hasDatabaseGroup) {
        const auto connection = ConnectionSettings::fromSettings(file, &s.databaseProblem);
        s.hasDatabase = connection.has_value();
        if (connection)
            s.connection = *connection;
    } else {
        // Group names count their letter case: [Database] is a typo, not the database.
        s.databaseProblem = QStringLiteral("has no [database] group");
        if (!groups.isEmpty())
            s.databaseProblem += QStringLiteral(" (found: [%1])").arg(groups.join(QStringLiteral("], [")));
    }
    ini.beginGroup(QStringLiteral("paths"));
    s.reportFolder = ini.value(QStringLiteral("reports"), s.reportFolder).toString();
    s.documentFolder = ini.value(QStringLiteral("documents"), s.documentFolder).toString();
    s.helpFile = ini.value(QStringLiteral("help"), s.helpFile).toString();
    ini.endGroup();
    return s;
}

void SiteSettings::save(const QString& file) const
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QSettings ini(file, QSettings::IniFormat);
        if (hasDatabase)
            connection.saveTo(ini);
        ini.beginGroup(QStringLiteral("paths"));
        // An empty folder is left out, so that loading falls back to its default.
        const std::pair<const char*, const QString*> paths[] = {
            {"reports", &reportFolder}, {"documents", &documentFolder}, {"help", &helpFile}};
        for (const auto& [key, value] : paths)
            if (!value->isEmpty())
                ini.setValue(QString::fromLatin1(key), *value);
        ini.endGroup();
        ini.sync();
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace pelmora::db
