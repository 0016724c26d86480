#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "db/sqlite/SqliteOpenFileLocks.h"
#include "support/ConcurrentDatabase.h"
#include "support/FileLocks.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sqlite3.h>

using namespace pelmora;

namespace {

// The locks of an SQLite file belong to the process's connections to it, whatever else in the
// process opens and closes the file, and go with the last of them.
class SqliteFileLocksTest : public test::DbTest {
protected:
    void SetUp() override
    {
        if (isPostgres())
            GTEST_SKIP() << "only an SQLite file has locks of its own";
        shared = std::make_unique<test::ConcurrentDatabase>(database());
        path = shared->settings().sqlitePath;
    }

    static qint64 units(db::Database& connection)
    {
        return db::Query(connection, QStringLiteral("SELECT count(*) FROM unit")).scalar()->toLongLong();
    }

    std::unique_ptr<test::ConcurrentDatabase> shared;
    QString path;
};

TEST_F(SqliteFileLocksTest, OpeningAndClosingTheFilesElsewhereInTheProcessLeavesTheLocks)
{
    units(shared->db());
    const QStringList files{path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
    const int databaseLocks = test::locksOn(path);
    const int indexLocks = test::locksOn(files.last());
    ASSERT_GT(databaseLocks, 0);
    ASSERT_GT(indexLocks, 0);
    for (const QString& file : files) {
        QMimeDatabase().mimeTypeForFile(QFileInfo(file)); // reads the first bytes of a file it cannot name
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        read.read(100);
    }
    EXPECT_EQ(test::locksOn(path), databaseLocks);
    EXPECT_EQ(test::locksOn(files.last()), indexLocks);
}

TEST_F(SqliteFileLocksTest, TheConnectionsOfOneProcessShareTheLocksAndTheLastFreesThem)
{
    shared->db().close();
    std::unique_ptr<db::Database> first = shared->connect();
    std::unique_ptr<db::Database> second = shared->connect();
    for (const char* code : {"G", "KG"})
        db::Query(*first, QStringLiteral("INSERT INTO unit (code, name, remarks) VALUES (:code, :code, '')"))
            .bind(QStringLiteral(":code"), code)
            .exec();
    {
        // A read of each connection at once, ended in the other order than begun.
        auto reading = std::make_unique<db::Query>(*first, QStringLiteral("SELECT code FROM unit"));
        reading->exec();
        ASSERT_TRUE(reading->next());
        db::Query alsoReading(*second, QStringLiteral("SELECT code FROM unit"));
        alsoReading.exec();
        ASSERT_TRUE(alsoReading.next());
        reading.reset();
    }
    const int locks = test::locksOn(path);
    ASSERT_GT(locks, 0);
    first.reset(); // the connection that locked the file first
    EXPECT_EQ(test::locksOn(path), locks);
    // The one left still writes, and what it writes is read by a new connection.
    db::Query(*second, QStringLiteral("INSERT INTO unit (code, name, remarks) VALUES ('MG', 'MG', '')")).exec();
    EXPECT_EQ(units(*shared->connect()), 3);
    second.reset();
    EXPECT_EQ(test::locksOn(path), 0);
    EXPECT_EQ(test::locksOn(path + QStringLiteral("-shm")), -1); // gone with the last connection
    EXPECT_EQ(test::descriptorsOf(path), 0);
}

// A lock of the whole process on the file or its index, beside the guard's, is refused while it
// stands: a file view's close would drop it, as it would every lock of an unguarded file.
TEST_F(SqliteFileLocksTest, ALockOfTheWholeProcessBesideTheGuardsIsRefused)
{
    units(shared->db());
    for (const QString& file : {path, path + QStringLiteral("-shm")}) {
        QFile locked(file);
        ASSERT_TRUE(locked.open(QIODevice::ReadOnly)) << qPrintable(file);
        // The first byte, which SQLite never locks.
        struct flock byte = {};
        byte.l_type = F_RDLCK;
        byte.l_whence = SEEK_SET;
        byte.l_len = 1;
        ASSERT_EQ(fcntl(locked.handle(), F_SETLK, &byte), 0) << qPrintable(file);
        EXPECT_THROW(db::checkOpenFileLocksHeld(path), db::DbError) << qPrintable(file);
        locked.close(); // its close drops the process's lock
        EXPECT_NO_THROW(db::checkOpenFileLocksHeld(path)) << qPrintable(file);
    }
}

// Where the guard is not in force for a file, the program refuses to work on it: each case runs
// in a process of its own, where no connection has put the guard in place yet, and ends with 0
// when the check refused the file, naming it, and with 1 when it let the program work on it.
[[noreturn]] void endWithTheRefusal(const std::function<void(const QString& path)>& open)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("unguarded.db"));
    try {
        open(path);
    } catch (const db::DbError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.logText()));
        std::_Exit(0);
    }
    std::_Exit(1);
}

// Qt's SQLite driver locks the file without the guard, then the check runs.
void lockWithoutTheGuard(const QString& path)
{
    QSqlDatabase unguarded = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("unguarded"));
    unguarded.setDatabaseName(path);
    unguarded.open();
    QSqlQuery statements(unguarded);
    for (const char* sql : {"PRAGMA journal_mode=WAL", "CREATE TABLE t (x)", "SELECT count(*) FROM t"})
        statements.exec(QString::fromLatin1(sql));
    db::checkOpenFileLocksHeld(path);
}

// SQLite locks the file (a database of the program's: its ledger lists the first script) through a
// connection of its own, then the program opens it.
void openAfterAnEarlierLock(const QString& path)
{
    sqlite3* early = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &early, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const QByteArray ledger = db::Migrations::ledger().toUtf8();
    const QByteArray statements = "PRAGMA journal_mode=WAL; CREATE TABLE " + ledger + " (version TEXT); INSERT INTO "
                                  + ledger + " VALUES ('" + db::Migrations::firstScript().toUtf8()
                                  + "'); SELECT count(*) FROM " + ledger + ";";
    sqlite3_exec(early, statements.constData(), nullptr, nullptr, nullptr);
    db::ConnectionSettings settings;
    settings.engine = db::Engine::Sqlite;
    settings.sqlitePath = path;
    db::Database connection(settings);
    connection.open();
}

TEST(SqliteLocksGuardTest, AFileWhoseLocksTheGuardDoesNotHoldIsRefused)
{
    if (test::engineUnderTest() != db::Engine::Sqlite)
        GTEST_SKIP() << "only an SQLite file has locks of its own";
    // The test runs again in a new process of the test program, up to the case's end.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString refusal = QStringLiteral("keep the database's locks: .*unguarded\\.db: the locks of this process "
                                           "on the file belong to the whole process");
    EXPECT_EXIT(endWithTheRefusal(lockWithoutTheGuard), ::testing::ExitedWithCode(0), qPrintable(refusal))
        << "the guard not in place";
    EXPECT_EXIT(endWithTheRefusal(openAfterAnEarlierLock), ::testing::ExitedWithCode(0), qPrintable(refusal))
        << "the file locked before the guard was in place";
}

} // namespace
