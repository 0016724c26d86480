#include "support/FolderListing.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace pelmora;

namespace {

// An SQLite database made as another program makes its own, through SQLite itself; its connection,
// which the caller closes.
sqlite3* makeDatabase(const QString& path, const char* statements)
{
    sqlite3* connection = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &connection), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(connection, statements, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    return connection;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The name of an account as the system knows it, else its number.
QString accountName(uid_t account)
{
    const struct passwd* entry = getpwuid(account);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(account);
}

// Databases that are not this program's, and symbolic links that another user put on the way to
// one: no task opens them as the program's own, and nothing is made beside them or changed in them.
class ForeignDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::engineUnderTest() != db::Engine::Sqlite)
            GTEST_SKIP() << "only an SQLite database is named by its file";
        ASSERT_TRUE(folder.isValid());
    }

    test::ProgramRun run(const QString& path, const QStringList& task) const
    {
        return test::runPelmora(QStringList{QStringLiteral("--db"), QStringLiteral("sqlite:") + path} + task,
                                QProcessEnvironment::systemEnvironment(), QByteArrayLiteral("Site-password-1\n"));
    }

    // The desktop client's refusal: the line that it writes before its box, which waits for the user.
    QString desktopRefusal(const QString& path) const
    {
        QProcess desktop;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        desktop.setProcessEnvironment(environment);
        desktop.setReadChannel(QProcess::StandardError);
        desktop.start(test::pelmoraExecutable(), {QStringLiteral("--db"), QStringLiteral("sqlite:") + path});
        QByteArray line;
        while (!line.contains('\n') && desktop.waitForReadyRead(60000))
            line += desktop.readAllStandardError();
        desktop.kill();
        desktop.waitForFinished();
        return QString::fromLocal8Bit(line);
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ForeignDatabaseTest, AnotherProgramsDatabaseIsRefusedByEveryTaskAndLeftAsItWas)
{
    const struct {
        const char* name;
        const char* statements;
        bool throughLink = false; // named through a symbolic link of the user's own, in another folder
        bool keptOpen = false;    // by the other program, its log not written into the file yet
        bool asUri = false;       // named by an SQLite URI, which SQLite would read past every check
    } cases[] = {
        {"tables of another program", "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                                      "INSERT INTO notes (body) VALUES ('kept');"},
        {"tables in write-ahead-log mode", "PRAGMA journal_mode=WAL; CREATE TABLE notes (body TEXT);"
                                           "INSERT INTO notes VALUES ('kept');"},
        {"a list of migrations of another program",
         "CREATE TABLE schema_migrations (version varchar NOT NULL PRIMARY KEY);"
         "INSERT INTO schema_migrations VALUES ('20240101000000');"},
        {"a view alone", "CREATE VIEW answer AS SELECT 42 AS value;"},
        {"tables named through a symbolic link", "CREATE TABLE notes (body TEXT);", true},
        {"tables in use, the last write still in the log",
         "CREATE TABLE notes (body TEXT); PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
         "INSERT INTO notes VALUES ('kept');",
         false, true},
        {"tables named by an SQLite URI", "CREATE TABLE notes (body TEXT);", false, false, true},
    };
    const QList<QStringList> tasks = {
        {QStringLiteral("--check")},
        {QStringLiteral("--init-db")},
        {QStringLiteral("--set-password"), QStringLiteral("ADMIN")},
        {QStringLiteral("--report"), QStringLiteral("Master\\unit.rpt"), QStringLiteral("--text"), QStringLiteral("-")},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString own = folder.filePath(QStringLiteral("case%1").arg(++number));
        ASSERT_TRUE(QDir().mkpath(own + QStringLiteral("/app")) && QDir().mkpath(own + QStringLiteral("/site")));
        const QString database = own + QStringLiteral("/app/app.sqlite");
        sqlite3* const other = makeDatabase(database, c.statements);
        if (!c.keptOpen)
            sqlite3_close(other);
        QString named = database;
        if (c.throughLink) {
            named = own + QStringLiteral("/site/y.db");
            ASSERT_TRUE(QFile::link(database, named));
        }
        const QByteArray bytes = bytesOf(database);
        const QStringList before = test::entriesBelow(own);
        if (c.asUri)
            named = QStringLiteral("file:") + named;
        const QString says = c.asUri ? QStringLiteral("names the database by an SQLite URI")
                                     : database + QStringLiteral(" is not this program's database");
        for (const QStringList& task : tasks) {
            SCOPED_TRACE(task.constFirst().toStdString());
            const test::ProgramRun refused = run(named, task);
            EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
            EXPECT_EQ(refused.out, QString());
            EXPECT_EQ(refused.err.count(QLatin1Char('\n')), 1) << refused.err.toStdString();
            EXPECT_TRUE(refused.err.contains(says)) << refused.err.toStdString();
        }
        const QString desktop = desktopRefusal(named);
        EXPECT_TRUE(desktop.startsWith(QStringLiteral("pelmora: ")) && desktop.contains(says)) << desktop.toStdString();
        EXPECT_EQ(bytesOf(database), bytes);
        EXPECT_EQ(test::entriesBelow(own), before) << "nothing is made beside it";
        if (c.keptOpen)
            sqlite3_close(other);
    }
}

// A symbolic link is followed only where it belongs to this user or to the owner of the folder
// that holds it: one that another user put into a folder that she may write (the site's folder,
// shared through its group) is refused, named with its owner, before anything is made; her link in
// a folder of her own is her second name of the database, and followed.
TEST_F(ForeignDatabaseTest, AnotherUsersSymbolicLinkIsFollowedOnlyInAFolderOfHers)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a link of another user is made by the superuser";
    constexpr uid_t kOther = 65534;
    const QString database = test::initialisedSqliteDatabase(folder.path());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("site")) && QDir(folder.path()).mkdir(QStringLiteral("hers")));
    ASSERT_EQ(chown(QFile::encodeName(folder.filePath(QStringLiteral("hers"))).constData(), kOther, kOther), 0);
    const QString planted = folder.filePath(QStringLiteral("site/planted.db"));
    const QString hers = folder.filePath(QStringLiteral("hers/second.db"));
    for (const QString& link : {planted, hers}) {
        ASSERT_TRUE(QFile::link(database, link));
        ASSERT_EQ(lchown(QFile::encodeName(link).constData(), kOther, kOther), 0);
    }
    const QStringList before = test::entriesBelow(folder.path());
    for (const char* task : {"--check", "--init-db"}) {
        SCOPED_TRACE(task);
        const test::ProgramRun refused = run(planted, {QLatin1String(task)});
        EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
        EXPECT_EQ(refused.err.count(QLatin1Char('\n')), 1) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(
            QStringLiteral("the symbolic link %1 belongs to %2,").arg(planted, accountName(kOther))))
            << refused.err.toStdString();
        EXPECT_EQ(test::entriesBelow(folder.path()), before);
    }
    const test::ProgramRun followed = run(hers, {QStringLiteral("--check")});
    EXPECT_EQ(followed.exitCode, 0) << followed.err.toStdString();
    EXPECT_EQ(followed.out, QStringLiteral("ready\n"));
}
