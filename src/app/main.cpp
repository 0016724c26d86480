// The pelmora program: the desktop client, and its command-line tasks (--init-db, --check,
// --set-password, --report).

#include "CommandLine.h"
#include "DatabaseStartup.h"
#include "DesktopClient.h"
#include "EnvironmentFolders.h"
#include "ProgramReportFigures.h"
#include "ReportCommand.h"
#include "RuntimeFolder.h"
#include "SetPasswordCommand.h"
#include "VersionCheck.h"
#include "common/DemoDatabase.h"
#include "common/LocalTimeZone.h"
#include "common/ProgramVersion.h"
#include "db/DbError.h"
#include "widgets/DatabaseErrorReport.h"
#include "workflow/StaffPassword.h"

#include "widgets/GuardedApplication.h"
#include "widgets/ProgramFont.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {

int fail(const QString& line)
{
    std::fprintf(stderr, "pelmora: %s\n", qPrintable(line));
    return 2;
}

// Qt ends the program with an abort when it finds no windowing system; the desktop client says so
// in one line instead.
bool windowingSystemNamed()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

// The command-line tasks run without a display; only the desktop client and the report layout
// need the GUI classes. The runtime folder is named where the folders of the environment may be
// used.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv, bool gui, bool environmentUsable)
{
    std::unique_ptr<QCoreApplication> app;
    if (gui) {
        if (environmentUsable)
            nameRuntimeFolderWhenUnset();
        app = std::make_unique<pelmora::widgets::GuardedApplication>(argc, argv);
        pelmora::widgets::UseProgramFont();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Pelmora"));
    QCoreApplication::setApplicationName(QStringLiteral("pelmora"));
    return app;
}

} // namespace

int main(int argc, char** argv)
{
    pelmora::common::ReadLocalTimeZoneOnce();
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    QString error;
    const auto commandLine = CommandLine::parse(arguments, &error);
    if (!commandLine)
        return fail(error);
    if (commandLine->help) {
        std::printf("%s", qPrintable(CommandLine::helpText()));
        return 0;
    }
    const bool report = commandLine->report.isSet();
    const bool desktop = commandLine->isDesktop();
    // A report printed from the command line lays out text and fonts, but needs no display.
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (desktop && !windowingSystemNamed())
        return fail(
            QStringLiteral("no display found (DISPLAY is not set); use --check to test the database without one"));
    const QString environmentProblem = environmentFoldersProblem();
    const auto app = makeApplication(argc, argv, desktop || report, environmentProblem.isEmpty());
    if (commandLine->version) {
        std::printf("pelmora %s\n", qPrintable(pelmora::common::programVersionDate()));
        return 0;
    }
    if (!environmentProblem.isEmpty()) {
        const int code = fail(environmentProblem);
        if (desktop)
            pelmora::widgets::ShowDatabaseNotOpened(
                pelmora::db::DbError(QStringLiteral("find the program's folders"), environmentProblem));
        return code;
    }

    DatabaseStartup startup(*commandLine);
    if (!startup.settingsError().isEmpty()) {
        // The line first: it stands in the log whether or not the box is answered.
        const int code = fail(startup.settingsError());
        if (desktop)
            pelmora::widgets::ShowDatabaseNotOpened(
                pelmora::db::DbError(QStringLiteral("open the database"), startup.settingsError()));
        return code;
    }
    if (!startup.settingsWarning().isEmpty())
        std::fprintf(stderr, "pelmora: warning: %s\n", qPrintable(startup.settingsWarning()));

    std::unique_ptr<pelmora::db::Database> database;
    try {
        database = startup.open(commandLine->demo);
    } catch (const pelmora::db::DbError& e) {
        // The line first, as for the settings.
        const int code = fail(e.logText());
        if (desktop)
            pelmora::widgets::ShowDatabaseNotOpened(e);
        return code;
    }

    try {
        if (commandLine->initDb) {
            std::printf("schema ready\n");
            // A new site logs in first as the administrator, who has no password yet.
            if (!commandLine->demo && !pelmora::workflow::StaffPassword::isSet(*database, QStringLiteral("ADMIN")))
                std::printf(
                    "ADMIN has no password yet; set it with: pelmora --set-password ADMIN (with the same --db or --config)\n");
            return 0;
        }
        if (!commandLine->setPasswordFor.isEmpty()) {
            QString passwordError;
            const int code = SetPasswordCommand::run(*database, commandLine->setPasswordFor, &passwordError);
            return code == 0 ? 0 : fail(passwordError);
        }
    } catch (const pelmora::db::DbError& e) {
        return fail(e.logText());
    }
    if (commandLine->report.isSet()) {
        QString reportError;
        const pelmora::db::SiteSettings& site = startup.siteSettings();
        const QStringList folders = pelmora::common::ReportFoldersFor(site.reportFolder, site.connection.databaseName);
        const int code =
            ReportCommand::run(*database, folders, programReportFigures(), commandLine->report, &reportError);
        return code == 0 ? 0 : fail(reportError);
    }
    if (commandLine->check)
        return VersionCheck::run(*database);
    return DesktopClient::run(startup.siteSettings(), *database);
}
