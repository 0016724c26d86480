#pragma once

#include "db/Database.h"

#include <gtest/gtest.h>
#include <memory>

namespace pelmora::test {

// The engine this test program runs on: PELMORA_TEST_ENGINE=sqlite (default) or postgresql.
db::Engine engineUnderTest();
// True when PELMORA_TEST_PG names a PostgreSQL server to test on.
bool postgresAvailable();
// A suffix for the names of databases and roles on the test server that no other test process
// uses now, nor one that a killed process left behind.
QString uniqueSuffix();
// Runs a statement on the test server's maintenance database, as the test server's user.
void runOnTestServer(const QString& sql);

// A fresh, migrated database for one test, copied from the program's template (TemplateDatabase):
// on SQLite a database in memory (shared cache, so that a second connection sees it), on
// PostgreSQL a database of its own on the test server, dropped afterwards. A test that leaves a
// transaction open on it fails.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    db::Database& db() { return *m_db; }
    // Another connection to the same database (for tests of concurrent users).
    std::unique_ptr<db::Database> openAnotherConnection() const;
    const db::ConnectionSettings& settings() const { return m_settings; }

private:
    db::ConnectionSettings m_settings;
    std::unique_ptr<db::Database> m_keepAlive; // keeps a shared in-memory SQLite database alive
    std::unique_ptr<db::Database> m_db;
    QString m_postgresDatabase;
};

// Fixture for tests that need a database: db() is fresh and migrated for every test.
class DbTest : public ::testing::Test {
protected:
    db::Database& db() { return m_database.db(); }
    TestDatabase& database() { return m_database; }
    bool isPostgres() const { return engineUnderTest() == db::Engine::Postgres; }
    // The number that a "SELECT count(...)" statement without bound values returns.
    qint64 count(const QString& sql);

private:
    TestDatabase m_database;
};

} // namespace pelmora::test
