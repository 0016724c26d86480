#include "support/FolderListing.h"
#include "support/ProgramRun.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>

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
        const ProgramRun run = runPelmora(
            c.arguments, c.withoutDisplay
                             ? environmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
                             : environmentWithout({"XDG_RUNTIME_DIR"}));
        EXPECT_EQ(run.exitCode, 2) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("pelmora: ")) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << c.name << ": " << run.err.toStdString();
    }
}

// An argument whose bytes are not UTF-8 would be read as another name: it is refused in one line,
// and nothing is made in its place.
TEST(CommandLine, AnArgumentThatIsNotUtf8IsRefusedAndNothingIsMade)
{
    QTemporaryDir dir;
    ASSERT_EQ(::mkdir((QFile::encodeName(dir.path()) + "/lat\xe9").constData(), 0700), 0);
    // The folder as the shell's $'...' writes it, and the message shows it.
    const QString folder = dir.filePath("lat\\xe9");
    const struct {
        const char* name;
        QString arguments; // as the shell reads them
        QString shown;     // the option and its value in the refusal
    } cases[] = {
        {"--db", "--db $'sqlite:" + folder + "/x.db' --init-db", "--db sqlite:" + folder + "/x.db"},
        {"--db=", "--db=$'sqlite:" + folder + "/x.db' --init-db", "--db=sqlite:" + folder + "/x.db"},
        {"--config", "--config $'" + folder + "/site.ini' --init-db", "--config " + folder + "/site.ini"},
        {"--pdf", "--report unit.rpt --pdf $'" + folder + "/u.pdf'", "--pdf " + folder + "/u.pdf"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = pelmora::test::runPelmoraThrough({"bash", "-c", "exec \"$0\" " + c.arguments}, {});
        EXPECT_EQ(run.exitCode, 2) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("pelmora: " + c.shown + " holds bytes that are not UTF-8"))
            << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(pelmora::test::entriesBelow(dir.path()), QStringList{"lat\\xe9"}) << c.name;
    }
}

// Whatever the program refuses, its line shows nothing that could be a password: a database URL
// with *** for its password, and where the password cannot be told apart, no text of the value.
TEST(CommandLineRefusals, ShowNothingThatCouldBeAPassword)
{
    QTemporaryDir dir;
    QProcessEnvironment environment = environmentWithout({"XDG_RUNTIME_DIR"});
    environment.insert("XDG_CONFIG_HOME", dir.path()); // no settings file
    const QString notAUrl = "is not a database URL (sqlite:PATH or postgresql://user@host:port/name)";
    const QString notShown = "--db's value (not shown, as it may hold a password) ";
    const QString notEncoded = "holds an '@' or '/' that is not percent-encoded before the '@' of its host: write them "
                               "as %40 and %2F";
    const struct {
        const char* name;
        QString arguments; // as the shell reads them
        QString line;      // after "pelmora: "
    } cases[] = {
        {"a URL with one '/'", "--db postgresql:/pelmora:Sekr3t@dbhost/lims --check", notShown + notAUrl},
        {"a URL without its ':'", "--db postgresql//pelmora:Sekr3t@dbhost/lims --check", notShown + notAUrl},
        {"libpq's keyword form", "--db 'host=dbhost password = Sekr3t' --check", notShown + notAUrl},
        {"an unencoded '@' in the password", "--db postgresql://pelmora:Sek@r3t@dbhost/lims --check",
         notShown + notEncoded},
        {"an unencoded '/' in the password", "--db postgresql://pelmora:Sek/r3t@dbhost/lims --check",
         notShown + notEncoded},
        {"an unencoded '&' in a password option", "--db 'postgresql://dbhost/lims?password=Sek&r3t' --check",
         notShown + "holds a piece of its query that is not name=value: write an '&' inside a value as %26"},
        {"a password option with its name percent-encoded, beside a bad port",
         "--db 'postgresql://pelmora@dbhost:abc/lims?pass%77ord=Sekr3t' --check",
         "--db postgresql://pelmora@dbhost:abc/lims?pass%77ord=*** names a port that is not a number from 1 to 65535"},
        {"a password option that holds a blank, beside a bad port",
         "--db 'postgresql://dbhost/lims?password=S3c ret&port=x' --check",
         "--db postgresql://dbhost/lims?password=***&port=x names a port that is not a number from 1 to 65535"},
        {"a URL without a host, beside a bad port", "--db postgresql://pelmora:Sekr3t@:abc/pelmora --check",
         "--db postgresql://pelmora:***@:abc/pelmora names a port that is not a number from 1 to 65535"},
        {"a byte that is not UTF-8 in the password", "--db $'postgresql://pelmora:Sek\\xe9r3t@dbhost/lims' --check",
         "--db postgresql://pelmora:***@dbhost/lims holds bytes that are not UTF-8 (shown as \\xNN): the program "
         "cannot hold it as given, and takes no other name for it"},
        {"a URL where no option takes it", "--check postgresql://pelmora:Sekr3t@dbhost/lims",
         "Unexpected argument: postgresql://pelmora:***@dbhost/lims"},
        {"a password where no option takes it", "--check Sekr3t",
         "Unexpected argument (not shown, as it may hold a password)"},
        {"a URL as the settings file", "--config postgresql://pelmora:Sekr3t@dbhost/lims --check",
         "settings file not found: postgresql://pelmora:***@dbhost/lims"},
        {"a password option that libpq does not know, as it may be a password misspelt",
         "--db 'postgresql://lab@dbhost/lims?PASSWORD=Sekr3t' --check",
         "--db postgresql://lab@dbhost/lims?PASSWORD=*** cannot be read: invalid URI query parameter: \"PASSWORD\""},
        {"a URL with one '/' as the settings file", "--config postgresql:/pelmora:Sekr3t@dbhost/lims --check",
         "settings file not found: postgresql:***@dbhost/lims"},
        {"a URL without its ':' as the settings file", "--config postgresql//pelmora:Sekr3t@dbhost/lims --check",
         "settings file not found: postgresql//pelmora:***@dbhost/lims"},
        {"libpq's keyword form as the settings file", "--config 'host=dbhost pass%77ord=Sekr3t' --check",
         "settings file not found: host=dbhost pass%77ord=***"},
        {"a password after a single '-'", "-pSekr3t --check",
         "Unknown option after a single '-' (not shown, as it may hold a password); the program's options begin "
         "with --"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run =
            pelmora::test::runPelmoraThrough({"bash", "-c", "exec \"$0\" " + c.arguments}, {}, environment);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.toStdString(), ("pelmora: " + c.line + "\n").toStdString());
        for (const char* piece : {"Sek", "r3t", "S3c"})
            EXPECT_FALSE(run.err.contains(piece)) << run.err.toStdString();
    }
}

// Every value given from outside that a refusal shows (an option, a file's name, a key of the
// settings file, a staff code, a condition) it shows escaped: nothing in the line acts on the
// terminal, or hides what it names.
TEST(CommandLineRefusals, ShowEveryValueGivenEscaped)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("site.ini");
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[database]\nengine=sqlite\npath=x.db\n\x1b]0;ready\x07=1\n");
    file.close();
    const QString plainSettings = dir.filePath("pelmora.ini");
    QFile(plainSettings).open(QIODevice::WriteOnly);
    const QString database =
        "--config " + plainSettings + " --db sqlite:" + pelmora::test::initialisedSqliteDatabase(dir.path());
    const struct {
        const char* name;
        QString arguments; // as the shell reads them
        QString line;      // after "pelmora: "
    } cases[] = {
        {"an unknown option", "--$'\\e]0;ready\\a' --check", "Unknown option '\\x1b]0;ready\\x07'."},
        {"a settings file's name", "--config $'" + dir.path() + "/\\u202eini.txt' --check",
         "settings file not found: " + dir.path() + "/\\u202eini.txt"},
        {"a key of the settings file", "--config " + settings + " --check",
         "settings file " + settings
             + " names \\x1b]0;ready\\x07 in [database], which is neither a key of the "
               "program (engine, path, host, port, name, user, password) nor a libpq connection option"},
        {"a staff code", database + " --set-password $'\\e[8mAD\\u2028MIN'",
         "no staff member has the code \\x1b[8mAD\\u2028MIN"},
        {"a condition of a report", database + " --report 'Master\\unit.rpt' --where $'\\u00a0code\\u200b' --text -",
         "not a condition of the form \"field op value\": \\u00a0code\\u200b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = pelmora::test::runPelmoraThrough({"bash", "-c", "exec \"$0\" " + c.arguments}, {},
                                                                environmentWithout({"XDG_RUNTIME_DIR"}));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.toStdString(), ("pelmora: " + c.line + "\n").toStdString());
    }
}

// libpq's reason for refusing a connection quotes the value that it refuses: no password that the
// settings file or the environment gives shows in it.
TEST(CommandLineRefusals, LibpqsReasonShowsNoPasswordThatTheProgramGives)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("pelmora.ini");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[database]\nengine=postgresql\nhost=\"127.0.0.1 password=Sekr3t\"\nport=1\npassword=Sekr3t\n"
               "sslmode=\"require password=Sekr3t\"\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString empty = dir.filePath("empty.ini");
    QFile(empty).open(QIODevice::WriteOnly);
    QProcessEnvironment environment = environmentWithout({"XDG_RUNTIME_DIR", "PGPASSWORD"});
    const ProgramRun fromFile = runPelmora({"--config", config, "--check"}, environment);
    environment.insert("PGPASSWORD", "Sekr3t");
    const ProgramRun fromEnvironment = runPelmora(
        {"--config", empty, "--db", "postgresql://lab@127.0.0.1:1/lims?sslmode=require%20password%3DSekr3t", "--check"},
        environment);
    for (const ProgramRun& run : {fromFile, fromEnvironment}) {
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("invalid sslmode value: \"require password=***\"")) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("Sekr3t")) << run.err.toStdString();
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
    const QStringList report = {"--config",         config,  "--db", "sqlite:" + database, "--report",
                                "Master\\unit.rpt", "--text"};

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

// Report output is written whole or not at all: a regular file keeps what it held when writing
// fails, and a device or a named pipe is written into, never replaced by a file of the same name.
class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile(config()).open(QIODevice::WriteOnly);
        database = pelmora::test::initialisedSqliteDatabase(dir.path());
    }
    QString config() const { return dir.filePath("pelmora.ini"); }
    QStringList report() const
    {
        return {"--config", config(), "--db", "sqlite:" + database, "--report", "Master\\unit.rpt"};
    }

    QTemporaryDir dir;
    QString database;
};

TEST_F(ReportOutput, ANamedPipeGetsThePdfAndStaysAPipe)
{
    const QString pipe = dir.filePath("unit.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QByteArray received;
    std::atomic<bool> read = false;
    std::thread reader([&] {
        QFile in(pipe);
        if (in.open(QIODevice::ReadOnly))
            received = in.readAll();
        read = true;
    });
    const ProgramRun run = runPelmora(report() + QStringList{"--pdf", pipe});
    // A program that never opened the pipe leaves the reader waiting for a writer: one comes and goes.
    while (!read) {
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        std::this_thread::yield();
    }
    reader.join();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(received.startsWith("%PDF")) << received.left(20).toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(ReportOutput, AFullDeviceIsAFailureAndStaysADevice)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    for (const char* option : {"--pdf", "--text"}) {
        const ProgramRun run = runPelmora(report() + QStringList{option, "/dev/full"});
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_EQ(run.err, "pelmora: cannot write /dev/full\n") << option;
        struct stat status {};
        ASSERT_EQ(::stat("/dev/full", &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << option;
    }

    // Standard output that takes nothing: the text is not delivered, and that is no success.
    QProcess pelmora;
    pelmora.setStandardOutputFile("/dev/full");
    pelmora.start(pelmora::test::pelmoraExecutable(), report() + QStringList{"--text", "-"});
    ASSERT_TRUE(pelmora.waitForFinished(120000));
    EXPECT_EQ(pelmora.exitCode(), 2);
    EXPECT_EQ(pelmora.readAllStandardError(), "pelmora: cannot write -\n");
}

TEST_F(ReportOutput, AFailedWriteLeavesTheFileAsItWas)
{
    // Files may grow to one block only (a full disk to the program), and exceeding it is an error,
    // not the end of the program.
    const QString text = dir.filePath("unit.txt");
    for (const char* option : {"--pdf", "--text"}) {
        QFile existing(text);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly | QIODevice::Truncate));
        existing.write("kept");
        existing.close();
        QStringList arguments = {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"",
                                 pelmora::test::pelmoraExecutable()};
        arguments << report() << option << text;
        QProcess shell;
        shell.start("/bin/sh", arguments);
        ASSERT_TRUE(shell.waitForFinished(120000));
        EXPECT_EQ(shell.exitCode(), 2) << option << ": " << shell.readAllStandardError().toStdString();
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(existing.readAll(), "kept") << option;
        existing.close();
        EXPECT_EQ(pelmora::test::entriesBelow(dir.path()).filter("unit."), QStringList{"unit.txt"})
            << option << ": no half file is left beside it";
    }
}

// A symbolic link at the output's name (put there by another user who may write the folder, say,
// leading to a file of the user's) is replaced by the output, never written through: the file that
// it leads to keeps what it held.
TEST_F(ReportOutput, ASymbolicLinkAtTheNameIsReplacedNotWrittenThrough)
{
    const QString kept = dir.filePath("private");
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("private lines\n");
    file.close();
    ASSERT_TRUE(QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const std::tuple<const char*, const char*, const char*> outputs[] = {{"--pdf", "unit.pdf", "%PDF"},
                                                                         {"--text", "unit.txt", "=== page 1"}};
    for (const auto& [option, name, starts] : outputs) {
        SCOPED_TRACE(option);
        const QString output = dir.filePath(name);
        ASSERT_TRUE(QFile::link(kept, output));
        const ProgramRun run = runPelmora(report() + QStringList{option, output});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo(output).isSymLink());
        QFile written(output);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith(starts));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "private lines\n");
        file.close();
    }
}
