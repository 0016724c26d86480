#include "db/Database.h"
#include "db/DbError.h"
#include "support/MountNamespace.h"
#include "support/ProgramRun.h"
#include "support/ScratchMount.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

    // The name that the refusal of a file of several names keeps, the one in use; empty where it
    // names none.
    static QString nameInUse(const QString& refusal)
    {
        const QRegularExpressionMatch named =
            QRegularExpression(QStringLiteral("keep the name in use, (.*?)(?: \\(reached here as .*)?, and remove the "
                                              "others"))
                .match(refusal);
        return named.captured(1);
    }

    // Opens the file, refused, and runs the command that the refusal gives after the words before,
    // as the shell runs it: what it lists, sorted. The refusal, where refusal is given.
    static QStringList listedByTheAdvice(const QString& path, const char* before, QString* refusal = nullptr)
    {
        const test::ProgramRun refused = checkThrough({}, path);
        EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
        if (refusal)
            *refusal = refused.err;
        const qsizetype at = refused.err.indexOf(QLatin1String(before));
        EXPECT_GE(at, 0) << refused.err.toStdString();
        if (at < 0)
            return {};
        const QString advice = refused.err.mid(at + qstrlen(before)).trimmed();
        QProcess shell;
        shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), advice});
        EXPECT_TRUE(shell.waitForFinished(60000)) << advice.toStdString();
        EXPECT_EQ(shell.exitCode(), 0) << advice.toStdString() << ": " << shell.readAllStandardError().toStdString();
        QStringList listed =
            QString::fromLocal8Bit(shell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        listed.sort();
        return listed;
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
        EXPECT_TRUE(check.err.contains(QStringLiteral("keep the name in use, %1, and remove the others").arg(name)))
            << check.err.toStdString();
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
    const test::MountNamespace mounted(QStringLiteral("mount --bind \"$1\" \"$2\""), {database, other});
    if (!mounted.whyNot().isEmpty())
        GTEST_SKIP() << mounted.whyNot().toStdString();
    for (const QString& name : {database, other}) {
        SCOPED_TRACE(name.toStdString());
        const test::ProgramRun check = checkThrough(mounted.launcher(), name);
        EXPECT_EQ(check.exitCode, 2);
        EXPECT_EQ(check.err.trimmed().count(QLatin1Char('\n')), 0) << check.err.toStdString();
        EXPECT_TRUE(check.err.contains(QStringLiteral("(mount --bind)"))) << check.err.toStdString();
        EXPECT_TRUE(
            check.err.contains(QStringLiteral("keep one name; an administrator must run: umount %1").arg(other)))
            << check.err.toStdString();
    }
}

// The advice of each refusal, run as it says: the names that find lists are every name of the file,
// each once, also where it is reached through a bind mount of its folder, outside its file system
// or within it (where find -xdev goes down into the mount too); the refusal says which of them is
// in use, and once the others are removed, or the mount ended, the file opens. The site is a file
// system of its own, so that find searches the test's files only.
TEST_F(SqliteFileNamesTest, TheAdviceOfASecondNameWorksRunAsItSays)
{
    const QString site = folder.filePath(QStringLiteral("site"));
    ASSERT_TRUE(QDir().mkdir(site));
    const test::ScratchMount siteFileSystem({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("tmpfs")},
                                            site);
    if (!siteFileSystem.mounted())
        GTEST_SKIP() << siteFileSystem.whyNot().toStdString();
    enum class SecondName {
        HardLink,
        MountOfTheFile,
        HardLinkThroughAMountOfTheFolder,
        HardLinkThroughAMountOfTheFolderWithin
    };
    const struct {
        const char* name;
        SecondName secondName;
        const char* before; // the words before the advised command
        bool listsNames;    // the command lists the file's names
    } cases[] = {
        {"a hard link in another folder", SecondName::HardLink, "which this lists, each once: ", true},
        {"a bind mount of the file", SecondName::MountOfTheFile, "an administrator must run: ", false},
        // Mounted outside the site's file system: a search from the mount misses the other name.
        {"a hard link, the file opened through a bind mount of its folder",
         SecondName::HardLinkThroughAMountOfTheFolder, "which this lists, each once: ", true},
        // Mounted within it: the search from its top finds each name through both mounts, and
        // the name in use is not the path opened; keeping the path opened and removing the others
        // that the search lists would remove the file's last name.
        {"a hard link, the file opened through a bind mount of its folder within its file system",
         SecondName::HardLinkThroughAMountOfTheFolderWithin, "which this lists, each once: ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QDir caseFolder(QDir(site).filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(caseFolder.mkpath(QStringLiteral("lab")) && caseFolder.mkpath(QStringLiteral("other")));
        const QString name = caseFolder.filePath(QStringLiteral("lab/pelmora.db"));
        const QString secondName = caseFolder.filePath(QStringLiteral("other/second.db"));
        ASSERT_TRUE(QFile::copy(database, name));
        QString opened = name;
        std::unique_ptr<test::ScratchMount> bindMount;
        if (c.secondName == SecondName::MountOfTheFile) {
            ASSERT_TRUE(QFile(secondName).open(QIODevice::WriteOnly));
            bindMount = std::make_unique<test::ScratchMount>(QStringList{QStringLiteral("--bind"), name}, secondName);
            ASSERT_TRUE(bindMount->mounted()) << bindMount->whyNot().toStdString();
        } else {
            ASSERT_EQ(link(QFile::encodeName(name).constData(), QFile::encodeName(secondName).constData()), 0);
        }
        if (c.secondName == SecondName::HardLinkThroughAMountOfTheFolder
            || c.secondName == SecondName::HardLinkThroughAMountOfTheFolderWithin) {
            const QString view = c.secondName == SecondName::HardLinkThroughAMountOfTheFolder
                                     ? folder.filePath(QStringLiteral("view"))
                                     : caseFolder.filePath(QStringLiteral("view"));
            ASSERT_TRUE(QDir().mkpath(view));
            bindMount = std::make_unique<test::ScratchMount>(
                QStringList{QStringLiteral("--bind"), caseFolder.filePath(QStringLiteral("lab"))}, view);
            ASSERT_TRUE(bindMount->mounted()) << bindMount->whyNot().toStdString();
            opened = QDir(view).filePath(QStringLiteral("pelmora.db"));
        }
        QString refusal;
        QStringList listed = listedByTheAdvice(opened, c.before, &refusal);
        EXPECT_EQ(listed, c.listsNames ? QStringList({name, secondName}) : QStringList());
        if (c.listsNames) {
            EXPECT_EQ(nameInUse(refusal), name) << refusal.toStdString();
            EXPECT_EQ(refusal.contains(QStringLiteral("reached here as ") + opened), opened != name)
                << refusal.toStdString();
        }
        listed.removeOne(c.listsNames ? nameInUse(refusal) : name);
        for (const QString& another : std::as_const(listed))
            EXPECT_TRUE(QFile::remove(another));
        const test::ProgramRun mended = checkThrough({}, opened);
        EXPECT_EQ(mended.exitCode, 0) << mended.err.toStdString();
    }
}

// stat gives each btrfs subvolume a device of its own, and find -xdev does not go down into another
// device: the search for the other names of a file in a subvolume starts at the subvolume's top,
// not at the mount of the whole file system above it, and lists them.
TEST_F(SqliteFileNamesTest, TheOtherNamesOfAFileInABtrfsSubvolumeAreListed)
{
    const QString image = folder.filePath(QStringLiteral("site.btrfs"));
    if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"),
                                                 QStringLiteral("truncate -s 128M \"$0\" && "
                                                                "mkfs.btrfs -q \"$0\" >/dev/null 2>&1"),
                                                 image})
        != 0)
        GTEST_SKIP() << "no btrfs file system can be made here (mkfs.btrfs of btrfs-progs)";
    const QString site = folder.filePath(QStringLiteral("site"));
    ASSERT_TRUE(QDir().mkdir(site));
    const test::ScratchMount btrfs({QStringLiteral("-o"), QStringLiteral("loop"), image}, site);
    if (!btrfs.mounted())
        GTEST_SKIP() << btrfs.whyNot().toStdString();
    const QString subvolume = QDir(site).filePath(QStringLiteral("sub"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("btrfs"), {QStringLiteral("-q"), QStringLiteral("subvolume"),
                                                          QStringLiteral("create"), subvolume}),
              0);
    ASSERT_TRUE(QDir(subvolume).mkpath(QStringLiteral("lab")) && QDir(subvolume).mkpath(QStringLiteral("other")));
    const QString name = QDir(subvolume).filePath(QStringLiteral("lab/pelmora.db"));
    const QString secondName = QDir(subvolume).filePath(QStringLiteral("other/second.db"));
    ASSERT_TRUE(QFile::copy(database, name));
    ASSERT_EQ(link(QFile::encodeName(name).constData(), QFile::encodeName(secondName).constData()), 0);
    EXPECT_EQ(listedByTheAdvice(name, "which this lists, each once: "), QStringList({name, secondName}));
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
