#include "db/SiteSettings.h"

#include "db/IniGroup.h"
#include "db/LosslessText.h"
#include "db/OthersMayWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <array>
#include <utility>

namespace pelmora::db {

namespace {

// The keys of [paths] and the folders and files they name.
template <typename Settings>
auto pathsOf(Settings& settings)
{
    return std::array{std::pair{"reports", &settings.reportFolder}, std::pair{"documents", &settings.documentFolder},
                      std::pair{"help", &settings.helpFile}};
}

} // namespace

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
    QFile opened(file);
    if (!opened.open(QIODevice::ReadOnly)) {
        s.fileProblem = QStringLiteral("cannot be read");
        return s;
    }
    s.fileProblem = othersMayWrite(opened.handle());
    if (!s.fileProblem.isEmpty())
        return s;
    const QByteArray text = opened.readAll();
    const QStringList groups = iniGroupsWithKeys(text);
    s.hasDatabaseGroup = groups.contains(QStringLiteral("database"));
    if (s.hasDatabaseGroup) {
        const auto connection = ConnectionSettings::fromSettingsText(text, &s.databaseProblem);
        s.hasDatabase = connection.has_value();
        if (connection)
            s.connection = *connection;
    } else {
        // Group names count their letter case: [Database] is a typo, not the database.
        s.databaseProblem = QStringLiteral("has no [database] group");
        if (!groups.isEmpty())
            s.databaseProblem += QStringLiteral(" (found: [%1])").arg(escapedName(groups.join(QStringLiteral("], ["))));
    }
    // Each path as written: Qt's reader would take another for a byte that is not UTF-8, a ',' or a
    // backslash.
    const std::optional<QList<IniEntry>> paths = readIniGroup(text, QStringLiteral("paths"), &s.pathsProblem);
    for (const IniEntry& entry : paths.value_or(QList<IniEntry>())) {
        for (const auto& [key, path] : pathsOf(s)) {
            if (entry.key == QLatin1String(key))
                *path = entry.value;
        }
    }
    return s;
}

void SiteSettings::save(const QString& file) const
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    // An empty folder is left out, so that loading falls back to its default.
    QList<IniEntry> paths;
    for (const auto& [key, value] : pathsOf(*this))
        if (!value->isEmpty())
            paths.append({QLatin1String(key), *value});
    QByteArray text;
    if (hasDatabase)
        text += writtenIniGroup(QStringLiteral("database"), connection.iniEntries()) + '\n';
    text += writtenIniGroup(QStringLiteral("paths"), paths);
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(text);
        out.commit();
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace pelmora::db
