#pragma once

#include <cstdio>

namespace pelmora::db {
class Database;
}

namespace pelmora::bench {

// Counts the statements that a connection sends while it lives: SQLite through its trace hook,
// PostgreSQL through the protocol trace of libpq (every Execute of a prepared statement and every
// simple Query). For the benchmarks and the tests that count statements.
class StatementCounter {
public:
    explicit StatementCounter(db::Database& db);
    ~StatementCounter();
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;

    // Stops counting and returns the statements sent.
    long finish();

private:
    db::Database& m_db;
    void* m_handle = nullptr;
    bool m_postgres = false;
    std::FILE* m_trace = nullptr;
    long m_count = 0;
    bool m_finished = false;
};

} // namespace pelmora::bench
