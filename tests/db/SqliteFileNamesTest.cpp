#include "db/Database.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

    QTemporaryDir folder;
    QString database;
    QString other;
};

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
