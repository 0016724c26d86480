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
    const QCommandLineOption reportOption(QStringLiteral("report"), QStringLiteral("Print a report without a window, e.g. \"Master\\unit.rpt\"."), QStringLiteral("name"));
    const QCommandLineOption whereOption(QStringLiteral("where"), QStringLiteral("With --report: a condition \"field op value\" (repeatable)."), QStringLiteral("condition"));
    const QCommandLineOption fieldOption(QStringLiteral("field"), QStringLiteral("With --report: a formula field \"name=value\" (repeatable)."), QStringLiteral("assignment"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"), QStringLiteral("With --report: write the report to this PDF file."), QStringLiteral("file"));
    const QCommandLineOption textOption(QStringLiteral("text"), QStringLiteral("With --report: write the laid-out pages as text (- for standard output)."), QStringLiteral("file"));
    parser.addOptions({dbOption, configOption, initOption, demoOption, checkOption, versionOption, reportOption, whereOption, fieldOption, pdfOption, textOption});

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
    line.report = {parser.value(reportOption), parser.values(whereOption), parser.values(fieldOption), parser.value(pdfOption), parser.value(textOption)};
    const bool reportOptions = !line.report.conditions.isEmpty() || !line.report.fields.isEmpty() || !line.report.pdfPath.isEmpty() || !line.report.textPath.isEmpty();
    if (line.report.isSet() != reportOptions || (line.report.isSet() && line.report.pdfPath.isEmpty() && line.report.textPath.isEmpty())) {
        *error = QStringLiteral("--report needs --pdf or --text; --where, --field, --pdf and --text go with --report");
        return std::nullopt;
    }
    if (line.demo && !line.initDb) {
        *error = QStringLiteral("--demo is used together with --init-db");
        return std::nullopt;
    }
    return line;
}
