// The pelmora program: the desktop client, and its command-line tasks (--init-db, --check).

#include "CommandLine.h"
#include "DatabaseStartup.h"
#include "db/DbError.h"

#include <QApplication>
#include <cstdio>

namespace {

int fail(const QString& line)
{
    std::fprintf(stderr, "pelmora: %s\n", qPrintable(line));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Pelmora"));
    QApplication::setApplicationName(QStringLiteral("pelmora"));

    QString error;
    const auto commandLine = CommandLine::parse(QApplication::arguments(), &error);
    if (!commandLine)
        return fail(error);
    if (commandLine->version) {
        std::printf("pelmora 20150617\n");
        return 0;
    }

    DatabaseStartup startup(*commandLine);
    if (!startup.settingsError().isEmpty())
        return fail(startup.settingsError());

    std::unique_ptr<pelmora::db::Database> database;
    try {
        database = startup.open(commandLine->demo);
    } catch (const pelmora::db::DbError& e) {
        return fail(e.logText());
    }

    if (commandLine->initDb) {
        std::printf("schema ready\n");
        return 0;
    }
    if (commandLine->check) {
        std::printf("ready\n");
        return 0;
    }
    return fail(QStringLiteral("the desktop client is not available in this build"));
}
