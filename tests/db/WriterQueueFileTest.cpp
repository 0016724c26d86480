#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "db/sqlite/SqliteFile.h"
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

using namespace pelmora;

namespace {

// The writers' queue beside an SQLite file ("NAME-writers") is shared by every client of the file,
// also by clients of several users of one computer.
class WriterQueueFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::engineUnderTest() != db::Engine::Sqlite)
            GTEST_SKIP() << "only an SQLite file has a writers' queue";
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("site.db"));
        settings.engine = db::Engine::Sqlite;
        settings.sqlitePath = path;
    }

    QString queue() const { return path + QStringLiteral("-writers"); }

    static struct stat statusOf(const QString& file)
    {
        struct stat status = {};
        stat(QFile::encodeName(file).constData(), &status);
        return status;
    }

    // Opens a connection with the users' usual umask, which takes the group's write bit away.
    void openWithUmask022(db::Database& connection)
    {
        const mode_t before = umask(022);
        try {
            connection.open();
        } catch (...) {
            umask(before);
            throw;
        }
        umask(before);
    }

    QTemporaryDir folder;
    QString path;
    db::ConnectionSettings settings;
};

TEST_F(WriterQueueFileTest, TheQueueFileTakesTheDatabaseFilesModeAndGroupWhateverTheUmask)
{
    for (const mode_t mode : {0600, 0660, 0664}) {
        QFile::remove(path);
        QFile::remove(queue());
        db::SqliteFile::createOwnerOnly(path);
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
        db::Database connection(settings);
        openWithUmask022(connection);
        const struct stat database = statusOf(path);
        const struct stat made = statusOf(queue());
        EXPECT_EQ(made.st_mode & 0777, mode) << std::oct << mode;
        EXPECT_EQ(made.st_gid, database.st_gid);
        EXPECT_EQ(made.st_uid, database.st_uid);
        // Made under a name of its own and then moved to the queue's: nothing else stays.
        EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("site.db-writers*")}, QDir::Files),
                  QStringList{QStringLiteral("site.db-writers")});
    }
}

TEST_F(WriterQueueFileTest, AClientThatCannotWriteTheQueueIsRefusedAtStartNamingTheFile)
{
    ASSERT_TRUE(QFile::rename(test::initialisedSqliteDatabase(folder.path()), path));
    QFile::remove(queue());
    // A queue file that no client can open for writing, the superuser neither.
    ASSERT_TRUE(QDir().mkdir(queue()));
    db::Database connection(settings);
    try {
        connection.open();
        FAIL() << "the client opened the database without its place in the writers' queue";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.logText().contains(queue())) << error.logText().toStdString();
    }
    EXPECT_FALSE(connection.isOpen());

    const test::ProgramRun check =
        test::runPelmora({QStringLiteral("--db"), QStringLiteral("sqlite:") + path, QStringLiteral("--check")});
    EXPECT_EQ(check.exitCode, 2);
    EXPECT_EQ(check.err.trimmed().count(QLatin1Char('\n')), 0) << check.err.toStdString();
    EXPECT_TRUE(check.err.contains(queue() + QStringLiteral(" (owner "))) << check.err.toStdString();
    EXPECT_TRUE(check.err.contains(QStringLiteral(") is a folder, not a file of the database's")))
        << check.err.toStdString();
}

// exFAT through FUSE cannot rename a file without replacing another (nor has it hard links): the
// queue file is made under its name there.
TEST_F(WriterQueueFileTest, OnAFileSystemWithoutHardLinksTheDatabaseIsMadeCheckedAndWrittenByTwoClients)
{
    const QString image = folder.filePath(QStringLiteral("exfat.img"));
    QFile(image).open(QIODevice::WriteOnly);
    QProcess mkfs;
    if (QFile::resize(image, 16 << 20))
        mkfs.start(QStringLiteral("mkfs.exfat"), {image});
    if (!mkfs.waitForFinished(60000) || mkfs.exitStatus() != QProcess::NormalExit || mkfs.exitCode() != 0)
        GTEST_SKIP() << "no exFAT file system can be made here (it needs mkfs.exfat of exfatprogs, and exfat-fuse "
                        "to mount it)";
    const QString share = folder.filePath(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkdir(share));
    const test::ScratchMount exfat(
        {QStringLiteral("-t"), QStringLiteral("exfat-fuse"), QStringLiteral("-o"), QStringLiteral("loop"), image},
        share);
    if (!exfat.mounted())
        GTEST_SKIP() << exfat.whyNot().toStdString();
    path = QDir(share).filePath(QStringLiteral("site.db"));
    settings.sqlitePath = path;
    const QStringList onShare{QStringLiteral("--db"), QStringLiteral("sqlite:") + path};

    const test::ProgramRun init = test::runPelmora(onShare + QStringList{QStringLiteral("--init-db")});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    EXPECT_EQ(QDir(share).entryList({QStringLiteral("site.db-writers*")}, QDir::Files),
              QStringList{QStringLiteral("site.db-writers")});
    {
        db::Database first(settings);
        first.open();
        db::Transaction writing(first);
        db::Query(first, QStringLiteral("INSERT INTO unit (code, name) VALUES ('EXF', 'on exFAT')")).exec();
        writing.commit();
        // A second client writes while the first runs.
        const test::ProgramRun second =
            test::runPelmora(onShare + QStringList{QStringLiteral("--set-password"), QStringLiteral("ADMIN")},
                             QProcessEnvironment::systemEnvironment(), "exfat-secret-1\n");
        EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    }
    const test::ProgramRun check = test::runPelmora(onShare + QStringList{QStringLiteral("--check")});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
}

// Two users of one computer who share the database file's group: what one client of the first
// makes, the second's client may use; a queue file she may not write refuses her at start.
TEST_F(WriterQueueFileTest, AUserOfTheDatabasesGroupQueuesInTheFileAnotherUserMade)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a second user needs the superuser to start her client";
    const QStringList asSecondUser{QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
                                   QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups")};
    if (test::runPelmoraThrough(asSecondUser, {QStringLiteral("--version")}).exitCode != 0)
        GTEST_SKIP() << "the program cannot be started as user nobody here";
    const QString initialised = test::initialisedSqliteDatabase(folder.path());
    ASSERT_TRUE(QFile::rename(initialised, path));
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    QFile::remove(queue());
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), 0, 65534), 0); // nogroup, the group both users are in
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0664), 0);
    db::Database first(settings);
    openWithUmask022(first);

    const QStringList check{QStringLiteral("--db"), QStringLiteral("sqlite:") + path, QStringLiteral("--check")};
    const test::ProgramRun allowed = test::runPelmoraThrough(asSecondUser, check);
    EXPECT_EQ(allowed.exitCode, 0) << allowed.err.toStdString();

    // A queue file made by a client of before, without the group's write bit.
    ASSERT_EQ(chmod(QFile::encodeName(queue()).constData(), 0644), 0);
    const test::ProgramRun refused = test::runPelmoraThrough(asSecondUser, check);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(queue()
                                     + QStringLiteral(" (owner root, group nogroup, mode 0644) is not "
                                                      "writable by nobody")))
        << refused.err.toStdString();
}

} // namespace
