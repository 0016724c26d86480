#include "db/sqlite/SqliteSideFileOpening.h"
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
    };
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
            for (const char* command : {"chmod", "chgrp", "run:"})
                EXPECT_FALSE(refused.err.contains(QLatin1String(command))) << refused.err.toStdString();
        }
        EXPECT_EQ(privateBytes(), QLatin1String(kPrivateBytes));
        EXPECT_EQ(test::entriesBelow(folder.path()), before) << "nothing is made";
        ASSERT_TRUE(QFile::remove(planted));
        const test::ProgramRun check = run(database, {QStringLiteral("--check")});
        EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
        for (const QString& made : QDir(folder.filePath(QStringLiteral("site"))).entryList({QStringLiteral("x.db-*")}))
            QFile::remove(folder.filePath(QStringLiteral("site/") + made));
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

// SQLite itself opens the files beside a database as regular files only, also one that became
// something else after the program looked at it: its opening fails at once, never waits on a FIFO.
TEST_F(PlantedSideFilesTest, SqliteOpensNoSideFileThatIsNoRegularFile)
{
    ASSERT_NO_THROW(db::openSqliteSideFilesAsRegularFilesOnly());
    ASSERT_EQ(mkfifo(QFile::encodeName(database + QStringLiteral("-wal")).constData(), 0666), 0);
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("planted"));
        connection.setDatabaseName(database);
        ASSERT_TRUE(connection.open());
        QSqlQuery read(connection);
        EXPECT_FALSE(read.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")));
        EXPECT_TRUE(read.lastError().text().contains(QStringLiteral("unable to open")))
            << read.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("planted"));
}

} // namespace
