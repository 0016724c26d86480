#include "db/DbError.h"
#include "db/sqlite/SqliteSideFileOpening.h"
#include "db/sqlite/SqliteWriterQueue.h"
#include "support/Deadline.h"
#include "support/FolderListing.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <tuple>
#include <unistd.h>

using namespace pelmora;

namespace {

// What another user who may write the database's folder can put where the files beside the
// database belong, or in place of the database file itself: a symbolic link to a file of someone
// else's, a FIFO, a device. No client opens it or acts through it, the superuser's neither.
class PlantedSideFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::engineUnderTest() != db::Engine::Sqlite)
            GTEST_SKIP() << "only an SQLite database has files beside it";
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("site"))
                    && QDir(folder.path()).mkdir(QStringLiteral("private")));
        database = folder.filePath(QStringLiteral("site/x.db"));
        ASSERT_TRUE(QFile::rename(test::initialisedSqliteDatabase(folder.path()), database));
        for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("initialised.db-*")}, QDir::Files))
            ASSERT_TRUE(QFile::remove(folder.filePath(name)));
        // A file of someone else's that no user of the database may write: the password list of a
        // system, say.
        privateFile = folder.filePath(QStringLiteral("private/passwd"));
        QFile file(privateFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kPrivateBytes);
        file.close();
        ASSERT_TRUE(QFile::setPermissions(privateFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    test::ProgramRun run(const QString& path, const QStringList& task) const
    {
        return test::runPelmora(QStringList{QStringLiteral("--db"), QStringLiteral("sqlite:") + path} + task,
                                QProcessEnvironment::systemEnvironment(), QByteArrayLiteral("Site-password-1\n"));
    }

    QString privateBytes() const
    {
        QFile file(privateFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    // The private file's owner, group and mode, which a write through a second name would change
    // (SQLite, run as the superuser, gives its files beside a database the database's owner).
    std::tuple<uid_t, gid_t, mode_t> privateOwnership() const
    {
        struct stat status = {};
        stat(QFile::encodeName(privateFile).constData(), &status);
        return {status.st_uid, status.st_gid, status.st_mode};
    }

    // A file of someone else's planted as the file beside the database: a hard link to it.
    bool plantHardLink(const QString& name) const
    {
        return link(QFile::encodeName(privateFile).constData(), QFile::encodeName(name).constData()) == 0;
    }

    static constexpr const char* kPrivateBytes = "root:x:0:0:root:/root:/bin/bash\n";
    QTemporaryDir folder;
    QString database;
    QString privateFile;
};

TEST_F(PlantedSideFilesTest, ASideFileThatIsNoRegularFileIsRefusedNamedAsWhatItIs)
{
    const auto linked = [this](const QString& name) {
        return QFile::link(privateFile, name) ? QStringLiteral("is a symbolic link to ") + privateFile : QString();
    };
    const auto fifo = [](const QString& name) {
        return mkfifo(QFile::encodeName(name).constData(), 0666) == 0 ? QStringLiteral("is a FIFO") : QString();
    };
    // A device as /dev/null is one, which takes whatever is written into it.
    const auto device = [](const QString& name) {
        return mknod(QFile::encodeName(name).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0
                   ? QStringLiteral("is a character device")
                   : QString();
    };
    // A member may link a file that she may write, or any where the kernel lets her
    // (fs.protected_hardlinks=0).
    const auto hardLinked = [this](const QString& name) {
        return plantHardLink(name) ? QStringLiteral("is a file of 2 names (hard links)") : QString();
    };
    const struct {
        const char* name;
        const char* ending;
        std::function<QString(const QString&)> plant; // what the refusal says of it; empty where it cannot be made
    } cases[] = {
        {"the writers' queue a symbolic link to a private file", "-writers", linked},
        {"the write-ahead log a symbolic link to a private file", "-wal", linked},
        {"the rollback journal a symbolic link to a private file", "-journal", linked},
        {"the writers' queue a FIFO", "-writers", fifo},
        {"the write-ahead log a FIFO", "-wal", fifo},
        {"the writers' queue a device", "-writers", device},
        {"the shared-memory index a device", "-shm", device},
        {"the writers' queue a hard link to a private file", "-writers", hardLinked},
        {"the write-ahead log a hard link to a private file", "-wal", hardLinked},
        {"the shared-memory index a hard link to a private file", "-shm", hardLinked},
        {"the rollback journal a hard link to a private file", "-journal", hardLinked},
    };
    // A database file that its owner may not write, of another owner than the superuser: a refusal
    // that went on past the planted file would give a command (chmod u+rw), the superuser's too, and
    // SQLite, run as the superuser, would give the files that it opens that owner.
    ASSERT_TRUE(QFile::setPermissions(database, QFileDevice::ReadOwner));
    if (geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(database).constData(), 4242, 4242), 0);
    }
    const auto privateBefore = privateOwnership();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString planted = database + QLatin1String(c.ending);
        const QString what = c.plant(planted);
        if (what.isEmpty()) {
            EXPECT_NE(geteuid(), 0u) << "only a device node may not be made, by a user who is not the superuser";
            continue;
        }
        const QStringList before = test::entriesBelow(folder.path());
        for (const QStringList& task : {QStringList{QStringLiteral("--check")},
                                        QStringList{QStringLiteral("--set-password"), QStringLiteral("ADMIN")}}) {
            const test::ProgramRun refused = run(database, task);
            EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
            EXPECT_EQ(refused.err.trimmed().count(QLatin1Char('\n')), 0) << refused.err.toStdString();
            EXPECT_TRUE(refused.err.contains(planted + QStringLiteral(" (owner "))) << refused.err.toStdString();
            EXPECT_TRUE(refused.err.contains(what)) << refused.err.toStdString();
            for (const char* command : {"chmod", "chgrp", "chattr", "run:"})
                EXPECT_FALSE(refused.err.contains(QLatin1String(command))) << refused.err.toStdString();
        }
        EXPECT_EQ(privateBytes(), QLatin1String(kPrivateBytes));
        EXPECT_EQ(privateOwnership(), privateBefore);
        EXPECT_EQ(test::entriesBelow(folder.path()), before) << "nothing is made";
        ASSERT_TRUE(QFile::remove(planted));
        ASSERT_TRUE(QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const test::ProgramRun check = run(database, {QStringLiteral("--check")});
        EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
        for (const QString& made : QDir(folder.filePath(QStringLiteral("site"))).entryList({QStringLiteral("x.db-*")}))
            QFile::remove(folder.filePath(QStringLiteral("site/") + made));
        ASSERT_TRUE(QFile::setPermissions(database, QFileDevice::ReadOwner));
    }
}

// A symbolic link serves as a second name of a database, and --init-db makes a database in an
// empty file; nothing is made beside a file that is neither.
TEST_F(PlantedSideFilesTest, ADatabaseNamedThroughASymbolicLinkToAnotherFileIsRefusedAndNothingIsMadeBesideIt)
{
    const QString link = folder.filePath(QStringLiteral("site/y.db"));
    ASSERT_TRUE(QFile::link(privateFile, link));
    const QStringList before = test::entriesBelow(folder.path());
    for (const char* task : {"--init-db", "--check"}) {
        SCOPED_TRACE(task);
        const test::ProgramRun refused = run(link, {QLatin1String(task)});
        EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
        EXPECT_EQ(refused.err.trimmed().count(QLatin1Char('\n')), 0) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("not an SQLite database: ") + privateFile))
            << refused.err.toStdString();
    }
    EXPECT_EQ(test::entriesBelow(folder.path()), before);
    EXPECT_EQ(privateBytes(), QLatin1String(kPrivateBytes));

    QFile(privateFile).resize(0);
    const test::ProgramRun init = run(link, {QStringLiteral("--init-db")});
    EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();
    EXPECT_TRUE(QFile::exists(privateFile + QStringLiteral("-writers")));
}

// SQLite itself and the writers' queue open the files beside a database as regular files of one
// name only, also one that became something else after the program looked at it: the opening
// fails at once, never waits on a FIFO, and writes nothing into another file.
TEST_F(PlantedSideFilesTest, SqliteOpensNoSideFileThatIsNoRegularFileOfOneName)
{
    const test::Deadline deadline(std::chrono::seconds(60),
                                  "SQLite's opening of a FIFO planted as the write-ahead log");
    ASSERT_NO_THROW(db::openSqliteSideFilesAsRegularFilesOnly());
    const struct {
        const char* ending;
        std::function<bool(const QString&)> plant;
    } cases[] = {
        {"-wal", [](const QString& name) { return mkfifo(QFile::encodeName(name).constData(), 0666) == 0; }},
        {"-wal", [this](const QString& name) { return plantHardLink(name); }},
        {"-shm", [this](const QString& name) { return plantHardLink(name); }},
    };
    for (const auto& c : cases) {
        const QString planted = database + QLatin1String(c.ending);
        ASSERT_TRUE(c.plant(planted)) << c.ending;
        {
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("planted"));
            connection.setDatabaseName(database);
            ASSERT_TRUE(connection.open());
            QSqlQuery write(connection);
            EXPECT_FALSE(write.exec(QStringLiteral("CREATE TABLE planted (id INTEGER)"))) << c.ending;
            EXPECT_TRUE(write.lastError().text().contains(QStringLiteral("unable to open")))
                << write.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("planted"));
        EXPECT_EQ(privateBytes(), QLatin1String(kPrivateBytes)) << c.ending;
        ASSERT_TRUE(QFile::remove(planted));
    }
}

TEST_F(PlantedSideFilesTest, TheWritersQueueOpensNoFileOfSeveralNames)
{
    const QString queue = database + QStringLiteral("-writers");
    ASSERT_TRUE(plantHardLink(queue));
    db::SqliteWriterQueue writers;
    EXPECT_THROW(writers.open(database), db::DbError);
    EXPECT_EQ(privateBytes(), QLatin1String(kPrivateBytes));
}

} // namespace
