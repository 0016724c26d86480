#include "CommandLine.h"

#include <QCommandLineParser>

std::optional<CommandLine> CommandLine::parse(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pelmora laboratory information management system"));
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("Database: sqlite:PATH or postgresql://user@host:port/name."), QStringLiteral("url"));
    const QCommandLineOption configOption(QStringLiteral("config"), QStringLiteral("Settings file (INI)."), QStringLiteral("file"));
    const QCommandLineOption initOption(QStringLiteral("init-db"), QStringLiteral("Create or upgrade the schema, then exit."));
    const QCommandLineOption demoOption(QStringLiteral("demo"), QStringLiteral("With --init-db: also load the demo data."));
    const QCommandLineOption checkOption(QStringLiteral("check"), QStringLiteral("Open the database, apply migrations, run the version gate, print \"ready\" and exit."));
    const QCommandLineOption versionOption(QStringLiteral("version"), QStringLiteral("Print the program version and exit."));
    parser.addOptions({dbOption, configOption, initOption, demoOption, checkOption, versionOption});

    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return std::nullopt;
    }
    CommandLine line;
    line.databaseUrl = parser.value(dbOption);
    line.configFile = parser.value(configOption);
    line.initDb = parser.isSet(initOption);
    line.demo = parser.isSet(demoOption);
    line.check = parser.isSet(checkOption);
    line.version = parser.isSet(versionOption);
    if (line.demo && !line.initDb) {
        *error = QStringLiteral("--demo is used together with --init-db");
        return std::nullopt;
    }
    return line;
}
