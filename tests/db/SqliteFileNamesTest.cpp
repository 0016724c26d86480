#include "db/Database.h"
#include "db/DbError.h"
#include "support/ProgramRun.h"
#include "support/ScratchMount.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace pelmora;

namespace {

// One database file under two names: SQLite keeps a write-ahead log beside the name it is given,
// so clients of the two names would each keep their own log of the one file.
class SqliteFileNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::engineUnderTest() != db::Engine::Sqlite)
            GTEST_SKIP() << "only an SQLite database is a file";
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("other")));
        database = test::initialisedSqliteDatabase(folder.path());
        other = folder.filePath(QStringLiteral("other/second.db"));
    }

    // The files in the folder of the path whose names begin with its own.
    static QStringList filesNamedAfter(const QString& path)
    {
        return QDir(QFileInfo(path).path()).entryList({QFileInfo(path).fileName() + QLatin1Char('*')}, QDir::Files);
    }

    static test::ProgramRun checkThrough(const QStringList& launcher, const QString& path)
    {
        return test::runPelmoraThrough(
            launcher, {QStringLiteral("--db"), QStringLiteral("sqlite:") + path, QStringLiteral("--check")});
    }

    QTemporaryDir folder;
    QString database;
    QString other;
};

TEST_F(SqliteFileNamesTest, AFileWithASecondNameIsRefusedUnderEither)
{
    ASSERT_EQ(link(QFile::encodeName(database).constData(), QFile::encodeName(other).constData()), 0);
    const QStringList made = filesNamedAfter(database);
    for (const QString& name : {database, other}) {
        SCOPED_TRACE(name.toStdString());
        const test::ProgramRun check = checkThrough({}, name);
        EXPECT_EQ(check.exitCode, 2);
        EXPECT_EQ(check.err.trimmed().count(QLatin1Char('\n')), 0) << check.err.toStdString();
        EXPECT_TRUE(check.err.contains(QStringLiteral("%1 has 2 names (hard links)").arg(name)))
            << check.err.toStdString();
        EXPECT_TRUE(check.err.contains(QStringLiteral("keep one name"))) << check.err.toStdString();
    }
    EXPECT_EQ(filesNamedAfter(database), made) << "a refused opening makes no file";
    EXPECT_EQ(filesNamedAfter(other), QStringList{QStringLiteral("second.db")});

    // The second name gone, the file opens.
    ASSERT_TRUE(QFile::remove(other));
    const test::ProgramRun check = checkThrough({}, database);
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
}

TEST_F(SqliteFileNamesTest, AFileMountedUnderASecondNameIsRefusedUnderEither)
{
    ASSERT_TRUE(QFile(other).open(QIODevice::WriteOnly));
    // The mount is made in a mount namespace of the program's own, which ends with it.
    const QStringList mounted{QStringLiteral("unshare"),
                              QStringLiteral("--mount"),
                              QStringLiteral("--propagation"),
                              QStringLiteral("private"),
                              QStringLiteral("sh"),
                              QStringLiteral("-c"),
                              QStringLiteral("mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\""),
                              QStringLiteral("sh"),
                              database,
                              other};
    if (QProcess::execute(mounted.constFirst(), mounted.mid(1) + QStringList{QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "no mount namespace of its own for the test here (the superuser's right to mount)";
    for (const QString& name : {database, other}) {
        SCOPED_TRACE(name.toStdString());
        const test::ProgramRun check = checkThrough(mounted, name);
        EXPECT_EQ(check.exitCode, 2);
        EXPECT_EQ(check.err.trimmed().count(QLatin1Char('\n')), 0) << check.err.toStdString();
        EXPECT_TRUE(check.err.contains(QStringLiteral("(mount --bind)"))) << check.err.toStdString();
        EXPECT_TRUE(
            check.err.contains(QStringLiteral("keep one name; an administrator must run: umount %1").arg(other)))
            << check.err.toStdString();
    }
}

// The advice of each refusal, run as it says: the names that find lists are every name of the file,
// and once the others are removed, or the mount ended, the file opens. The site is a file system of
// its own, so that find searches the test's files only.
TEST_F(SqliteFileNamesTest, TheAdviceOfASecondNameWorksRunAsItSays)
{
    const QString site = folder.filePath(QStringLiteral("site"));
    ASSERT_TRUE(QDir().mkdir(site));
    const test::ScratchMount siteFileSystem({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("tmpfs")},
                                            site);
    if (!siteFileSystem.mounted())
        GTEST_SKIP() << siteFileSystem.whyNot().toStdString();
    const struct {
        const char* name;
        bool mounted;       // a bind mount of the file, else a hard link
        const char* before; // the words before the advised command
        bool listsNames;    // the command lists the file's names
    } cases[] = {
        {"a hard link in another folder", false, "which this lists: ", true},
        {"a bind mount of the file", true, "an administrator must run: ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QDir caseFolder(QDir(site).filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(caseFolder.mkpath(QStringLiteral("lab")) && caseFolder.mkpath(QStringLiteral("other")));
        const QString name = caseFolder.filePath(QStringLiteral("lab/pelmora.db"));
        const QString secondName = caseFolder.filePath(QStringLiteral("other/second.db"));
        ASSERT_TRUE(QFile::copy(database, name));
        std::unique_ptr<test::ScratchMount> bindMount;
        if (c.mounted) {
            ASSERT_TRUE(QFile(secondName).open(QIODevice::WriteOnly));
            bindMount = std::make_unique<test::ScratchMount>(QStringList{QStringLiteral("--bind"), name}, secondName);
            ASSERT_TRUE(bindMount->mounted()) << bindMount->whyNot().toStdString();
        } else {
            ASSERT_EQ(link(QFile::encodeName(name).constData(), QFile::encodeName(secondName).constData()), 0);
        }
        const test::ProgramRun refused = checkThrough({}, name);
        ASSERT_EQ(refused.exitCode, 2) << refused.err.toStdString();
        const qsizetype before = refused.err.indexOf(QLatin1String(c.before));
        ASSERT_GE(before, 0) << refused.err.toStdString();
        const QString advice = refused.err.mid(before + qstrlen(c.before)).trimmed();

        QProcess shell;
        shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), advice});
        ASSERT_TRUE(shell.waitForFinished(60000)) << advice.toStdString();
        EXPECT_EQ(shell.exitCode(), 0) << advice.toStdString() << ": " << shell.readAllStandardError().toStdString();
        QStringList listed =
            QString::fromLocal8Bit(shell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        listed.sort();
        EXPECT_EQ(listed, c.listsNames ? QStringList({name, secondName}) : QStringList()) << advice.toStdString();
        listed.removeOne(name);
        for (const QString& another : std::as_const(listed))
            EXPECT_TRUE(QFile::remove(another));
        const test::ProgramRun mended = checkThrough({}, name);
        EXPECT_EQ(mended.exitCode, 0) << mended.err.toStdString();
    }
}

// A symbolic link is the way to give the file a second name: the files beside the database are
// made beside the real file, and the clients of either name share them.
TEST_F(SqliteFileNamesTest, AFileOpenedThroughASymbolicLinkKeepsItsFilesBesideTheRealFile)
{
    ASSERT_TRUE(QFile::link(database, other));
    db::ConnectionSettings settings;
    settings.engine = db::Engine::Sqlite;
    settings.sqlitePath = other;
    db::Database throughTheLink(settings);
    ASSERT_NO_THROW(throughTheLink.open());
    EXPECT_EQ(filesNamedAfter(other), QStringList{QStringLiteral("second.db")});
    for (const char* beside : {"-wal", "-shm", "-writers"})
        EXPECT_TRUE(QFile::exists(database + QLatin1String(beside))) << beside;
}

} // namespace
