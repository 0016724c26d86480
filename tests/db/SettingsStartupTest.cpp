#include "PasswordListener.h"
#include "db/Database.h"
#include "db/Query.h"
#include "support/FolderListing.h"
#include "support/ProgramRun.h"
#include "support/ScratchMount.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using pelmora::test::ProgramRun;
using pelmora::test::runPelmora;

namespace {

constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// A home of its own for each run: the default settings file and the embedded database live in it.
class SettingsStartupTest : public ::testing::Test {
protected:
    SettingsStartupTest()
    {
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        // libpq's environment is each case's own.
        for (const QString& name : environment.keys()) {
            if (name.startsWith("PG"))
                environment.remove(name);
        }
    }

    QString defaultSettingsFile() const { return home.filePath("config/Pelmora/pelmora/pelmora.ini"); }
    QString embeddedDatabase() const { return home.filePath("data/Pelmora/pelmora/pelmora.db"); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = home.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // variables: NAME=value each, beside the test's environment.
    ProgramRun run(const QStringList& arguments, const QStringList& variables = {})
    {
        QProcessEnvironment withVariables = environment;
        for (const QString& variable : variables)
            withVariables.insert(variable.section('=', 0, 0), variable.section('=', 1));
        return runPelmora(arguments, withVariables);
    }

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// The starts that are refused before they make anything, as a suite of their own beside the others.
class NothingHalfMadeTest : public SettingsStartupTest {};

// The connection that a --db URL makes beside the settings file, as libpq makes it.
class DatabaseUrlTest : public SettingsStartupTest {};

} // namespace

// A settings file that names no usable database never opens the embedded demo database (whose
// users have the published password) and never makes a database of its own.
TEST_F(SettingsStartupTest, ASettingsFileThatNamesNoDatabaseIsOneLineAndCode2)
{
    const QString share = home.filePath("share-not-mounted/pelmora.db");
    write("empty.db", "");
    const struct {
        const char* name;
        QByteArray settings; // written to the default settings file unless the case gives --config
        QStringList arguments;
        QString says;
    } cases[] = {
        {"group name in capitals",
         "[Database]\nengine=sqlite\npath=/tmp/x.db\n",
         {},
         "has no [database] group (found: [Database])"},
        {"misspelt group",
         "[databse]\nengine=sqlite\npath=/tmp/x.db\n",
         {},
         "has no [database] group (found: [databse])"},
        {"no database group", "[paths]\ndocuments=LIMs_V2\n", {}, "has no [database] group"},
        {"garbage bytes", QByteArray("\x00\xff\xfe[\x01\x02=\x03\n\x80\x81", 12), {}, "has no [database] group"},
        {"a folder as --config", "", {"--config", home.path()}, "is not a file"},
        {"an unknown engine", "[database]\nengine=mysql\nhost=db\n", {}, "engine=mysql"},
        {"sqlite without a path", "[database]\nengine=sqlite\n", {}, "names no database file"},
        {"a file on a share that is not mounted",
         "[database]\nengine=sqlite\npath=" + share.toUtf8() + "\n",
         {},
         "database file not found: " + share + " (pelmora --init-db creates it)"},
        {"a file that a settings file given by name names",
         "[database]\nengine=sqlite\npath=" + share.toUtf8() + "\n",
         {"--config", defaultSettingsFile()},
         "(pelmora --config " + defaultSettingsFile() + " --init-db creates it)"},
        {"an SQLite URI in the settings file",
         "[database]\nengine=sqlite\npath=file:" + home.filePath("other.db").toUtf8() + "\n",
         {},
         "names the database by an SQLite URI in [database]"},
        {"an empty file",
         "[database]\nengine=sqlite\npath=" + home.filePath("empty.db").toUtf8() + "\n",
         {},
         "is empty"},
        {"--db naming a missing file",
         "[paths]\n",
         {"--db", "sqlite:" + home.filePath("missing.db")},
         "(pelmora --db sqlite:" + home.filePath("missing.db") + " --init-db creates it)"},
        {"--db naming a missing file whose name a command quotes",
         "[paths]\n",
         {"--db", "sqlite:" + home.filePath("missing lab.db")},
         "(pelmora --db 'sqlite:" + home.filePath("missing lab.db") + "' --init-db creates it)"},
        {"a key that is neither the program's nor libpq's",
         "[database]\nengine=postgresql\nhostname=db\n",
         {},
         "settings file " + defaultSettingsFile() + " names hostname in [database]"},
        {"a port that is not a number", "[database]\nengine=postgresql\nport=abc\n", {}, "names port=abc"},
        {"a password that the file cannot hold unquoted",
         "[database]\nengine=postgresql\npassword=Sekr3t,x\n",
         {},
         "write it in quotes"},
        {"a [database] group that cannot be read, beside --db",
         "[database]\nengine=postgresql\nhostname=db\n",
         {"--db", "sqlite:" + home.filePath("missing.db")},
         "names hostname in [database]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("config/Pelmora/pelmora/pelmora.ini", c.settings);
        const ProgramRun result = run(c.arguments + QStringList{"--check"});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.startsWith("pelmora: ")) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.says)) << result.err.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_FALSE(result.err.contains("r3t")) << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(embeddedDatabase()));
        EXPECT_FALSE(QFile::exists(QFileInfo(share).path()));
    }
}

// The desktop client refuses the settings as --check does, with the same line, and shows it in its
// start-up box until the user answers it.
TEST_F(SettingsStartupTest, TheDesktopClientShowsTheRefusalOfItsSettingsInABox)
{
    write("config/Pelmora/pelmora/pelmora.ini", "[database]\nengine=postgresql\nhostname=db\n");
    QProcess desktop;
    desktop.setProcessEnvironment(environment);
    desktop.setReadChannel(QProcess::StandardError);
    desktop.start(pelmora::test::pelmoraExecutable(), {});
    QByteArray line;
    while (!line.contains('\n') && desktop.waitForReadyRead(60000))
        line += desktop.readAllStandardError();
    EXPECT_TRUE(line.startsWith("pelmora: settings file " + defaultSettingsFile().toUtf8() + " names hostname"))
        << line.toStdString();
    EXPECT_FALSE(desktop.waitForFinished(1000)) << "the box waits for the user";
    EXPECT_FALSE(QFile::exists(embeddedDatabase()));
    desktop.kill();
    desktop.waitForFinished();
}

TEST_F(SettingsStartupTest, OnlyInitDbCreatesTheFileThatTheSettingsName)
{
    const QString path = home.filePath("site/new/lims.db");
    const QString settings = write("site.ini", "[database]\nengine=sqlite\npath=" + path.toUtf8() + "\n");
    EXPECT_EQ(run({"--config", settings, "--check"}).exitCode, 2);
    EXPECT_FALSE(QFile::exists(path));

    const ProgramRun init = run({"--config", settings, "--init-db"});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    EXPECT_EQ(QFile::permissions(path) & kOthers, QFileDevice::Permissions()) << "the file holds the password hashes";
    EXPECT_EQ(QFile::permissions(QFileInfo(path).path()) & kOthers, QFileDevice::Permissions());
    const ProgramRun check = run({"--config", settings, "--check"});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_EQ(check.out, "ready\n");
}

// --init-db makes the missing folders where the kernel resolves the path: ".." after a symbolic
// link is the parent of the link's target, never the link's own folder.
TEST_F(SettingsStartupTest, InitDbMakesTheMissingFoldersWhereTheKernelResolvesThePath)
{
    ASSERT_TRUE(QDir(home.path()).mkpath("real/sub") && QDir(home.path()).mkpath("real/t1")
                && QDir(home.path()).mkpath("site"));
    ASSERT_TRUE(QFile::link(home.filePath("real/sub"), home.filePath("site/link")));
    ASSERT_EQ(::mkdir((QFile::encodeName(home.path()) + "/lat\xe9").constData(), 0700), 0);
    ASSERT_EQ(::symlink((QFile::encodeName(home.path()) + "/lat\xe9").constData(),
                        QFile::encodeName(home.filePath("site/latin")).constData()),
              0);
    const struct {
        const char* name;
        const char* path; // below home
        QStringList made; // below home; none where it is refused
        QString says;     // in the refusal
    } cases[] = {
        {"a folder beside the link's target", "site/link/../t1/x.db", {"real/t1/x.db", "real/t1/x.db-writers"}, {}},
        {"a missing folder beside the link's target",
         "site/link/../t2/x.db",
         {"real/t2", "real/t2/x.db", "real/t2/x.db-writers"},
         {}},
        {"\"..\" after a missing folder",
         "site/link/../t3/new/../x.db",
         {},
         "\"..\" after " + home.filePath("real/t3/new") + " names no folder"},
        {"a link to a folder whose name is not UTF-8",
         "site/latin/x.db",
         {},
         "its real path " + home.filePath("lat\\xe9") + " holds bytes that are not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = pelmora::test::entriesBelow(home.path());
        const ProgramRun init = run({"--db", "sqlite:" + home.filePath(c.path), "--init-db"});
        QStringList made = pelmora::test::entriesBelow(home.path());
        for (const QString& entry : before)
            made.removeOne(entry);
        EXPECT_EQ(made, c.made);
        if (c.made.isEmpty()) {
            EXPECT_EQ(init.exitCode, 2);
            EXPECT_TRUE(init.err.contains(c.says)) << init.err.toStdString();
            EXPECT_EQ(init.err.count('\n'), 1) << init.err.toStdString();
        } else {
            EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();
            EXPECT_EQ(QFile::permissions(home.filePath(c.made.constFirst())) & kOthers, QFileDevice::Permissions());
        }
    }
}

// A path of the settings file whose bytes are not UTF-8 would be read as another (Qt's reader takes
// U+FFFD for such a byte, and leaves it out at the end of a line): it is refused, nothing made.
TEST_F(SettingsStartupTest, APathOfTheSettingsThatIsNotUtf8IsRefusedAndNothingIsMade)
{
    const QByteArray folder = QFile::encodeName(home.filePath("lat")) + "\xe9";
    const struct {
        const char* name;
        QByteArray settings;
        const char* says;
    } cases[] = {
        {"the database file", "[database]\nengine=sqlite\npath=" + folder + "/x.db\n",
         "cannot hold the value of path in [database] as written (bytes that are not UTF-8, line 3)"},
        {"the document folder, at the end of its line",
         "[database]\nengine=sqlite\npath=" + QFile::encodeName(home.filePath("x.db"))
             + "\n[paths]\ndocuments=" + folder + "\n",
         "cannot hold the value of documents in [paths] as written (bytes that are not UTF-8, line 5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString settings = write("site.ini", c.settings);
        const ProgramRun init = run({"--config", settings, "--init-db", "--demo"});
        EXPECT_EQ(init.exitCode, 2);
        EXPECT_TRUE(init.err.startsWith("pelmora: settings file " + settings + " " + c.says)) << init.err.toStdString();
        EXPECT_EQ(init.err.count('\n'), 1) << init.err.toStdString();
        EXPECT_EQ(pelmora::test::entriesBelow(home.path()), QStringList{"site.ini"});
    }
}

// A path that the program cannot use whole is refused by every task, before anything is made: a
// path that names a folder, a name that leaves no room for the names of the files beside the
// database (the writers' queue adds "-writers.XXXXXX" while it is made), a real path longer than
// SQLite opens, a symbolic link that leads to nothing (named, as --init-db makes nothing through it).
TEST_F(NothingHalfMadeTest, APathThatCannotBeUsedWholeIsRefusedByEveryTaskAndNothingIsMade)
{
    ASSERT_TRUE(QDir(home.path()).mkpath("site"));
    const long longestName = pathconf(QFile::encodeName(home.path()).constData(), _PC_NAME_MAX);
    ASSERT_GT(longestName, 20);
    const QString fullName = QString(longestName - 10, 'n') + ".db";
    const QString deep = QString(200, 'a') + "/" + QString(200, 'b') + "/" + QString(100, 'c') + ".db";
    const struct {
        const char* name;
        QString path; // below home
        QString says;
    } cases[] = {
        {"a database that ends in '/'", "site/y.db/", "names a folder, not a file"},
        {"a missing folder that ends in '/'", "site/z/", "names a folder, not a file"},
        {"a name that the files beside it would make too long", "site/" + fullName,
         QString("its file system takes names of at most %1 bytes").arg(longestName)},
        {"a path longer than SQLite opens", "site/" + deep, "SQLite opens no database whose path is longer than"},
        {"a symbolic link to nothing", "site/dangling.db",
         "the symbolic link " + home.filePath("site/dangling.db") + " leads to " + home.filePath("gone/x.db")
             + ", which does not exist"},
        {"a path through a symbolic link to nothing", "site/dangling/x.db",
         "the symbolic link " + home.filePath("site/dangling") + " leads to " + home.filePath("gone")},
    };
    write("site/y.db", "");
    ASSERT_TRUE(QFile::link(home.filePath("gone/x.db"), home.filePath("site/dangling.db")));
    ASSERT_TRUE(QFile::link(home.filePath("gone"), home.filePath("site/dangling")));
    const QStringList before = pelmora::test::entriesBelow(home.path());
    for (const auto& c : cases) {
        for (const QStringList& task :
             {QStringList{"--check"}, QStringList{"--init-db"}, QStringList{"--set-password", "ADMIN"}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + task.constFirst().toStdString());
            const ProgramRun refused = run(QStringList{"--db", "sqlite:" + home.filePath(c.path)} + task);
            EXPECT_EQ(refused.exitCode, 2);
            EXPECT_TRUE(refused.err.contains(c.says)) << refused.err.toStdString();
            EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
            EXPECT_EQ(pelmora::test::entriesBelow(home.path()), before);
        }
    }
}

// An --init-db that fails after it made the database file removes that file, which every later run
// would find empty; a file that was there before it stays.
TEST_F(NothingHalfMadeTest, AnInitDbThatFailsRemovesTheFileThatItMadeAndNoOther)
{
    ASSERT_TRUE(QDir(home.path()).mkpath("site"));
    // A FIFO where SQLite's log belongs refuses the opening after the file is made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(home.filePath("site/x.db-wal")).constData(), 0600), 0);
    const QStringList before = pelmora::test::entriesBelow(home.path());
    const ProgramRun made = run({"--db", "sqlite:" + home.filePath("site/x.db"), "--init-db"});
    EXPECT_EQ(made.exitCode, 2);
    EXPECT_TRUE(made.err.contains("is a FIFO")) << made.err.toStdString();
    EXPECT_EQ(pelmora::test::entriesBelow(home.path()), before);

    write("site/x.db", "");
    const ProgramRun found = run({"--db", "sqlite:" + home.filePath("site/x.db"), "--init-db"});
    EXPECT_EQ(found.exitCode, 2);
    EXPECT_TRUE(QFile::exists(home.filePath("site/x.db")));
}

// An --init-db that a full disk stops part way removes all that it made, the folders that it made
// for the file and the writers' queue beside it too, and nothing else.
TEST_F(NothingHalfMadeTest, AnInitDbThatADiskFullStopsRemovesAllThatItMade)
{
    ASSERT_TRUE(QDir(home.path()).mkpath("small"));
    const pelmora::test::ScratchMount small({"-t", "tmpfs", "-o", "size=160k", "tmpfs"}, home.filePath("small"));
    if (!small.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here: " << small.whyNot().toStdString();
    write("small/notes", "kept");
    const QStringList before = pelmora::test::entriesBelow(home.path());
    const ProgramRun init = run({"--db", "sqlite:" + home.filePath("small/new/site/x.db"), "--init-db"});
    EXPECT_EQ(init.exitCode, 2);
    EXPECT_TRUE(init.err.contains("database or disk is full")) << init.err.toStdString();
    EXPECT_EQ(pelmora::test::entriesBelow(home.path()), before);
}

// A folder of the environment whose bytes are not UTF-8 would be taken for another, where the
// program would make its settings, its database and its documents: it is refused, nothing made.
TEST_F(NothingHalfMadeTest, AFolderOfTheEnvironmentThatIsNotUtf8IsRefusedAndNothingIsMade)
{
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        SCOPED_TRACE(variable);
        // The environment holds bytes that a QString cannot: the shell puts them there.
        const QStringList launcher{
            "sh", "-c",
            QString("export %1=\"$(printf '%s/lat\\351' \"$PELMORA_TEST_HOME\")\"; exec \"$@\"").arg(variable), "sh"};
        QProcessEnvironment withHome = environment;
        withHome.insert("PELMORA_TEST_HOME", home.path());
        const ProgramRun refused = pelmora::test::runPelmoraThrough(launcher, {"--check"}, withHome);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.err, QString("pelmora: %1=%2/lat\\xe9 holds bytes that are not UTF-8 (shown as \\xNN): the "
                                       "program cannot hold the folder as given, and takes no other name for it\n")
                                   .arg(variable, home.path()));
        EXPECT_EQ(pelmora::test::entriesBelow(home.path()), QStringList());
    }
}

TEST_F(SettingsStartupTest, FirstStartWithoutSettingsCreatesTheOwnerOnlyDemoDatabaseAndNamesIt)
{
    const ProgramRun first = run({"--check"});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    ASSERT_TRUE(QFile::exists(embeddedDatabase()));
    for (const QString& path : {embeddedDatabase(), QFileInfo(embeddedDatabase()).path(), defaultSettingsFile()})
        EXPECT_EQ(QFile::permissions(path) & kOthers, QFileDevice::Permissions()) << path.toStdString();

    QFile file(defaultSettingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("documents=LIMs_V2")) << text.toStdString();
    EXPECT_TRUE(text.contains("[database]")) << text.toStdString();
    EXPECT_TRUE(text.contains("path=" + embeddedDatabase())) << text.toStdString();

    const ProgramRun second = run({"--check"});
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, "ready\n");

    // The database gone, the settings still name it: no new demo database in its place.
    QFile::remove(embeddedDatabase());
    EXPECT_EQ(run({"--check"}).exitCode, 2);
    EXPECT_FALSE(QFile::exists(embeddedDatabase()));
}

// Whatever the password holds, quoted as the file needs it; the command names the file as one word.
TEST_F(SettingsStartupTest, APasswordThatOthersCanReadIsOneWarning)
{
    const QString database = pelmora::test::initialisedSqliteDatabase(home.path());
    const QString settings =
        write("lab site.ini", "[database]\nengine=sqlite\npath=" + database.toUtf8() + "\npassword=\"se,cret\"\n");
    QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ReadOther);
    const ProgramRun readable = run({"--config", settings, "--check"});
    EXPECT_EQ(readable.exitCode, 0);
    EXPECT_EQ(readable.err, "pelmora: warning: settings file " + settings
                                + " holds a password and can be read by others (chmod 600 '" + settings + "')\n");

    QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const ProgramRun ownerOnly = run({"--config", settings, "--check"});
    EXPECT_EQ(ownerOnly.exitCode, 0);
    EXPECT_EQ(ownerOnly.err, "");
}

// A file that another user could change is not taken, on either engine: a settings file, before
// anything connects, and a report template that --report would run. One line names it and the
// chmod that mends it; the same run succeeds once the file or folder is mended.
TEST_F(SettingsStartupTest, AFileThatAnotherUserCouldChangeIsNotTaken)
{
    const QString database = pelmora::test::initialisedSqliteDatabase(home.path());
    const QByteArray sqlite = "[database]\nengine=sqlite\npath=" + database.toUtf8() + "\n";
    QFile shipped(pelmora::test::sourceReportFolder() + "/Master/unit.html");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    write("reports/Master/unit.html", shipped.readAll());
    const QString site = write("site.ini", sqlite + "[paths]\nreports=" + home.filePath("reports").toUtf8() + "\n");
    const QStringList report{"--config", site, "--report", "Master\\unit.rpt", "--text", "-"};
    const struct {
        const char* name;
        QString file; // in the home
        QByteArray settings;
        mode_t mode;
        bool folder; // the mode is the folder's
        QStringList arguments;
        QString says;
    } cases[] = {
        {"the default settings file, writable by all",
         "config/Pelmora/pelmora/pelmora.ini",
         sqlite,
         0666,
         false,
         {"--check"},
         "settings file " + defaultSettingsFile() + " is not taken: users other than"},
        {"a PostgreSQL site's settings with their password, writable by the group",
         "pg/site.ini",
         "[database]\nengine=postgresql\nhost=127.0.0.1\nport=1\npassword=Sekr3t\n",
         0620,
         false,
         {"--config", home.filePath("pg/site.ini"), "--check"},
         "mode 0620"},
        {"settings in a folder that all may write",
         "shared/site.ini",
         sqlite,
         0777,
         true,
         {"--config", home.filePath("shared/site.ini"), "--check"},
         "mode 0777, not sticky"},
        {"a template that --report runs, writable by all",
         "reports/Master/unit.html",
         {},
         0666,
         false,
         report,
         "Report Master\\unit.rpt: the template " + home.filePath("reports/Master/unit.html") + " is not taken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.settings.isEmpty())
            write(c.file, c.settings);
        const QString changed = c.folder ? QFileInfo(home.filePath(c.file)).path() : home.filePath(c.file);
        ASSERT_EQ(::chmod(QFile::encodeName(changed).constData(), c.mode), 0);
        const ProgramRun refused = run(c.arguments);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_TRUE(refused.err.startsWith("pelmora: ")) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(c.says)) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains("mends it with: chmod go-w ")) << refused.err.toStdString();
        EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
        EXPECT_FALSE(refused.err.contains("r3t")) << refused.err.toStdString();

        ASSERT_EQ(::chmod(QFile::encodeName(changed).constData(), c.mode & ~mode_t(S_IWGRP | S_IWOTH)), 0);
        const ProgramRun mended = run(c.arguments);
        EXPECT_FALSE(mended.err.contains("is not taken")) << mended.err.toStdString();
        if (c.settings != sqlite && !c.settings.isEmpty())
            continue; // no server of its own
        EXPECT_EQ(mended.exitCode, 0) << mended.err.toStdString();
    }
}

// TLS is asked for as psql asks for it, in the URL's query or in the settings file; the test server
// has none, so that verify-full is refused and disable connects.
TEST_F(SettingsStartupTest, TheSslModeOfTheUrlAndOfTheSettingsFileIsUsed)
{
    if (pelmora::test::engineUnderTest() != pelmora::db::Engine::Postgres)
        GTEST_SKIP() << "TLS is asked for of a PostgreSQL server";
    const pelmora::test::TestDatabase database;
    const pelmora::db::ConnectionSettings& server = database.settings();
    const QString url = QStringLiteral("postgresql://%1@%2:%3/%4")
                            .arg(server.user, server.host)
                            .arg(server.port)
                            .arg(server.databaseName);
    for (const QString mode : {"verify-full", "disable"}) {
        const QString settings = write("site.ini", QStringLiteral("[database]\nengine=postgresql\nhost=%1\nport=%2\n"
                                                                  "name=%3\nuser=%4\nsslmode=%5\n")
                                                       .arg(server.host)
                                                       .arg(server.port)
                                                       .arg(server.databaseName, server.user, mode)
                                                       .toUtf8());
        for (const QStringList& where :
             {QStringList{"--db", url + "?sslmode=" + mode}, QStringList{"--config", settings}}) {
            SCOPED_TRACE(where.join(' ').toStdString());
            const ProgramRun check = run(where + QStringList{"--check"});
            if (mode == "disable") {
                EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
                EXPECT_EQ(check.out, "ready\n");
            } else {
                EXPECT_EQ(check.exitCode, 2);
                EXPECT_TRUE(check.err.contains("server does not support SSL, but SSL was required"))
                    << check.err.toStdString();
            }
        }
    }
}

// The settings file's password goes only where the file sends it. A stand-in server on 127.0.0.1 and
// 127.0.0.2 asks every client for its password in clear text and keeps what it is sent; the file
// names it on 127.0.0.1, and only a URL that connects as the file does sends it the file's password.
TEST_F(DatabaseUrlTest, TheSettingsFilesPasswordGoesOnlyWhereTheFileSendsIt)
{
    pelmora::test::PasswordListener server({"127.0.0.1", "127.0.0.2"});
    if (!server.isListening())
        GTEST_SKIP() << "no free port for a stand-in server on both 127.0.0.1 and 127.0.0.2";
    const QString port = QString::number(server.port());
    const QString url = "postgresql://lab@127.0.0.1:" + port + "/lims";
    environment.insert("PGPASSFILE", home.filePath("no-password-file"));
    const struct {
        const char* name;
        QString fileOptions; // beside host, port, user, name and password
        QString url;
        QStringList environment; // NAME=value
        QStringList received;
    } cases[] = {
        {"a URL that connects as the file does", "sslmode=disable", url, {}, {"Sekr3t"}},
        {"another database on the same connection",
         "sslmode=disable",
         "postgresql://lab@127.0.0.1:" + port + "/other",
         {},
         {"Sekr3t"}},
        {"its port left out, libpq's the file's",
         "sslmode=disable",
         "postgresql://lab@127.0.0.1/lims",
         {"PGPORT=" + port},
         {"Sekr3t"}},
        {"without the TLS that the file asks for", "sslmode=verify-full", url + "?sslmode=disable", {}, {}},
        {"to an address of its own", "sslmode=disable", url + "?hostaddr=127.0.0.2", {}, {}},
        {"its user left out, libpq's another",
         "sslmode=disable",
         "postgresql://127.0.0.1:" + port + "/lims",
         {"PGUSER=clerk"},
         {}},
        {"with a password of its own",
         "sslmode=verify-full",
         "postgresql://lab:Own@127.0.0.1:" + port + "/lims?sslmode=disable",
         {},
         {"Own"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString settings =
            write("site.ini", QStringLiteral("[database]\nengine=postgresql\nhost=127.0.0.1\nport=%1\n"
                                             "user=lab\nname=lims\npassword=Sekr3t\n%2\n")
                                  .arg(port, c.fileOptions)
                                  .toUtf8());
        QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const ProgramRun check = run({"--config", settings, "--db", c.url, "--check"}, c.environment);
        EXPECT_EQ(check.exitCode, 2) << check.err.toStdString();
        EXPECT_EQ(server.takePasswords(), c.received) << check.err.toStdString();
    }
}

// What a URL leaves out libpq takes from its environment, as for psql, and several hosts are tried
// in turn; the database's name that decides the demo mode is the one that the server gives.
TEST_F(DatabaseUrlTest, WhatItLeavesOutLibpqTakesAsForPsql)
{
    if (pelmora::test::engineUnderTest() != pelmora::db::Engine::Postgres)
        GTEST_SKIP() << "libpq connects to a PostgreSQL server";
    const pelmora::test::TestDatabase database;
    const pelmora::db::ConnectionSettings& server = database.settings();
    const QString host = server.host;
    const struct {
        const char* name;
        QString url;
        QStringList environment; // NAME=value
    } cases[] = {
        {"the port of PGPORT",
         "postgresql://" + server.user + "@" + host + "/" + server.databaseName,
         {"PGPORT=" + server.port}},
        {"the user of PGUSER",
         "postgresql://" + host + ":" + server.port + "/" + server.databaseName,
         {"PGUSER=" + server.user}},
        {"the database of PGDATABASE",
         "postgresql://" + server.user + "@" + host + ":" + server.port,
         {"PGDATABASE=" + server.databaseName}},
        {"the host of PGHOST",
         "postgresql://" + server.user + "@/" + server.databaseName,
         {"PGHOST=" + host, "PGPORT=" + server.port}},
        {"several hosts, the first refusing",
         "postgresql://" + server.user + "@" + host + ":1," + host + ":" + server.port + "/" + server.databaseName,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun check = run({"--db", c.url, "--check"}, c.environment);
        EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
        EXPECT_EQ(check.out, "ready\n");
    }

    // A report of a demo database takes its template from Report_Demo beside the report folder: the
    // test's database, whose name is not pelmora, is one, though the URL names no database.
    const QString unitListing = pelmora::test::sourceReportFolder() + "/Master/unit.html";
    QFile source(unitListing);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray listing = source.readAll();
    write("reports/Master/unit.html", listing);
    write("Report_Demo/Master/unit.html", QByteArray(listing).replace("\"UNIT LISTING\"", "\"DEMO UNIT LISTING\""));
    const QString settings = write("site.ini", "[paths]\nreports=" + home.filePath("reports").toUtf8() + "\n");
    const ProgramRun report =
        run({"--config", settings, "--db", "postgresql://" + server.user + "@" + host + ":" + server.port, "--report",
             "Master\\unit.rpt", "--text", "-"},
            {"PGDATABASE=" + server.databaseName});
    EXPECT_EQ(report.exitCode, 0) << report.err.toStdString();
    EXPECT_TRUE(report.out.contains("DEMO UNIT LISTING")) << report.out.toStdString();
}

// Opening reads a few pages only: a damaged page elsewhere in the file is found by --check.
TEST_F(SettingsStartupTest, CheckFindsDamagedPages)
{
    const QString database = pelmora::test::initialisedSqliteDatabase(home.path());
    const QString settings = write("site.ini", "[database]\nengine=sqlite\npath=" + database.toUtf8() + "\n");
    {
        // A table of its own fills the last pages of the file; closing writes them into it.
        pelmora::db::ConnectionSettings connection;
        connection.sqlitePath = database;
        pelmora::db::Database db(connection);
        db.open();
        pelmora::db::Query(db, "CREATE TABLE bulk (id integer PRIMARY KEY, filler varchar(2000))").exec();
        for (int i = 0; i < 100; ++i)
            pelmora::db::execute(db, "INSERT INTO bulk (filler) VALUES (:f)",
                                 {{":f", QString(1500, QChar('a' + i % 26))}});
    }
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 pageSize = 4096;
    file.seek((file.size() / pageSize - 10) * pageSize);
    file.write(QByteArray(5 * pageSize, '\x5a'));
    file.close();

    const ProgramRun check = run({"--config", settings, "--check"});
    EXPECT_EQ(check.exitCode, 2);
    EXPECT_TRUE(check.err.startsWith("pelmora: the database file is damaged: ")) << check.err.toStdString();
    EXPECT_EQ(check.err.count('\n'), 1) << check.err.toStdString();
}
