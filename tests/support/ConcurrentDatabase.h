#pragma once

#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <memory>

namespace pelmora::test {

// A database that several connections write at once, each in its own thread. SQLite in memory
// cannot make one writer wait for another, so on SQLite it is a migrated database file, as on a
// site; on PostgreSQL it is the test's own schema.
class ConcurrentDatabase {
public:
    explicit ConcurrentDatabase(TestDatabase& test);

    // The connection of the test's own thread.
    db::Database& db() { return m_file ? *m_file : m_test.db(); }
    // Settings for a connection of another thread (a connection is used only by the thread that
    // opens it).
    const db::ConnectionSettings& settings() const { return m_settings; }
    // Opens a new connection in the calling thread.
    std::unique_ptr<db::Database> connect() const;

private:
    TestDatabase& m_test;
    QTemporaryDir m_folder;
    db::ConnectionSettings m_settings;
    std::unique_ptr<db::Database> m_file;
};

} // namespace pelmora::test
