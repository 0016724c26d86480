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

QProcessEnvironment environmentWithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

TEST(CommandLine, BadOptionsAndUnreachableDatabasesGiveOneLineAndCode2)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("pelmora.ini");
    QFile(config).open(QIODevice::WriteOnly);
    const std::vector<FailureCase> cases = {
        {"unknown option", {"--bogus"}},
        {"missing value", {"--db"}},
        {"stray argument", {"extra"}},
        {"demo without init", {"--demo"}},
        {"not a database URL", {"--config", config, "--db", "foo:bar", "--check"}},
        {"settings file missing", {"--config", dir.filePath("missing.ini"), "--check"}},
        {"server unreachable", {"--config", config, "--db", "postgresql://pelmora@127.0.0.1:1/pelmora", "--check"}},
        {"no display", {"--config", config, "--db", "sqlite:" + dir.filePath("x.db")}, true},
    };
    for (const FailureCase& c : cases) {
        const ProgramRun run = c.withoutDisplay ? runPelmora(c.arguments, environmentWithoutDisplay()) : runPelmora(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("pelmora: ")) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << c.name << ": " << run.err.toStdString();
    }
}

TEST(CommandLine, FirstStartCreatesAnOwnerOnlySettingsFile)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));

    const ProgramRun first = runPelmora({"--check"}, environment);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QString settings = home.filePath("config/Pelmora/pelmora/pelmora.ini");
    ASSERT_TRUE(QFile::exists(settings));
    EXPECT_EQ(QFile::permissions(settings) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("documents=LIMs_V2")) << text.toStdString();
    EXPECT_FALSE(text.contains("[database]")) << text.toStdString();

    const ProgramRun second = runPelmora({"--check"}, environment);
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.out.trimmed(), "ready");
}

TEST(CommandLine, ReportTextGoesToItsFileAndAFailedWriteIsNoSuccess)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("pelmora.ini");
    QFile(config).open(QIODevice::WriteOnly);
    const QStringList report = {"--config", config, "--db", "sqlite:" + dir.filePath("r.db"), "--report", "Master\\unit.rpt", "--text"};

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
