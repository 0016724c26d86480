#include "support/ProgramRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using pelmora::test::ProgramRun;
using pelmora::test::runPelmora;

namespace {

struct FailureCase {
    const char* name;
    QStringList arguments;
    bool withoutDisplay = false;
};

QProcessEnvironment environmentWithout(std::initializer_list<const char*> names)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : names)
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

TEST(CommandLine, BadOptionsAndUnreachableDatabasesGiveOneLineAndCode2)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("pelmora.ini");
    QFile(config).open(QIODevice::WriteOnly);
    const QString database = "sqlite:" + pelmora::test::initialisedSqliteDatabase(dir.path());
    const std::vector<FailureCase> cases = {
        {"unknown option", {"--bogus"}},
        {"missing value", {"--db"}},
        {"stray argument", {"extra"}},
        {"demo without init", {"--demo"}},
        {"two tasks", {"--init-db", "--report", "Master\\unit.rpt", "--pdf", dir.filePath("u.pdf")}},
        {"version with another task", {"--version", "--check"}},
        {"empty --db", {"--config", config, "--db", "", "--check"}},
        {"empty --config", {"--config", "", "--check"}},
        {"empty --report", {"--config", config, "--db", database, "--report", "", "--pdf", dir.filePath("u.pdf")}},
        {"not a database URL", {"--config", config, "--db", "foo:bar", "--check"}},
        {"settings file missing", {"--config", dir.filePath("missing.ini"), "--check"}},
        {"server unreachable", {"--config", config, "--db", "postgresql://pelmora@127.0.0.1:1/pelmora", "--check"}},
        {"unknown report", {"--config", config, "--db", database, "--report", "nothing.rpt", "--text", "-"}},
        {"no display", {"--config", config, "--db", database}, true},
    };
    // Without XDG_RUNTIME_DIR as well: Qt's platform plugins would add a line of their own.
    for (const FailureCase& c : cases) {
        const ProgramRun run = runPelmora(c.arguments, c.withoutDisplay ? environmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
                                                                         : environmentWithout({"XDG_RUNTIME_DIR"}));
        EXPECT_EQ(run.exitCode, 2) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("pelmora: ")) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << c.name << ": " << run.err.toStdString();
    }
}

TEST(CommandLine, HelpPrintsTheUsage)
{
    for (const char* option : {"--help", "-h"}) {
        const ProgramRun run = runPelmora({option});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_TRUE(run.out.startsWith("Usage: pelmora ")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("--set-password <code>")) << run.out.toStdString();
        EXPECT_EQ(run.err, "");
    }
}

TEST(CommandLine, ReportTextGoesToItsFileAndAFailedWriteIsNoSuccess)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("pelmora.ini");
    QFile(config).open(QIODevice::WriteOnly);
    const QString database = pelmora::test::initialisedSqliteDatabase(dir.path());
    const QStringList report = {"--config", config, "--db", "sqlite:" + database, "--report", "Master\\unit.rpt", "--text"};

    const QString textFile = dir.filePath("unit.txt");
    const ProgramRun written = runPelmora(report + QStringList{textFile});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    QFile text(textFile);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().contains("UNIT LISTING"));

    // A device that takes no data: the text is lost only when the file is flushed.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const ProgramRun full = runPelmora(report + QStringList{"/dev/full"});
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_TRUE(full.err.endsWith("pelmora: cannot write /dev/full\n")) << full.err.toStdString();
}
