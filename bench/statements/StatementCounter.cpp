/*
 * Counts a connection's statements in two ways. SQLite calls back for each one, so the count grows
 * as they run, while libpq writes its protocol to a temporary file that finish() reads back and
 * counts. The destructor calls finish() too, so the connection must outlive an unfinished counter.
 */
#include "StatementCounter.h"

#include "db/Database.h"

#include <cstring>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace pelmora::bench {

namespace {

int countStatement(unsigned, void* count, void*, void*)
{
    ++*static_cast<long*>(count);
    return 0;
}

} // namespace

StatementCounter::StatementCounter(db::Database& db) : m_db(db), m_postgres(db.dialect().isPostgres())
{
    // The QVariant holds the driver's pointer itself, so constData() is the address of that
    // pointer.
    const QVariant handle = db.driverHandle();
    if (m_postgres) {
        auto* connection = *static_cast<PGconn* const*>(handle.constData());
        m_handle = connection;
        m_trace = std::tmpfile();
        PQtrace(connection, m_trace);
        PQsetTraceFlags(connection, PQTRACE_SUPPRESS_TIMESTAMPS);
    } else {
        auto* connection = *static_cast<sqlite3* const*>(handle.constData());
        m_handle = connection;
        sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, countStatement, &m_count);
    }
}

StatementCounter::~StatementCounter()
{
    finish();
}

long StatementCounter::finish()
{
    if (m_finished)
        return m_count;
    // Set first, so that the destructor's later call returns the same count and leaves the closed
    // file alone.
    m_finished = true;
    if (!m_postgres) {
        // Without this the connection would go on writing to m_count after the object is gone.
        sqlite3_trace_v2(static_cast<sqlite3*>(m_handle), 0, nullptr, nullptr);
        return m_count;
    }
    PQuntrace(static_cast<PGconn*>(m_handle));
    std::rewind(m_trace);
    static char line[1 << 16];
    while (std::fgets(line, sizeof line, m_trace)) {
        // Each message is a line; those that the client sent start with "F".
        if (line[0] == 'F' && (std::strstr(line, "\tExecute\t") || std::strstr(line, "\tQuery\t")))
            ++m_count;
    }
    std::fclose(m_trace);
    return m_count;
}

} // namespace pelmora::bench
