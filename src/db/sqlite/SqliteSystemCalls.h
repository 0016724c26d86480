#pragma once

#include <QString>
#include <atomic>

namespace pelmora::db {

// SQLite's unix file layer makes its system calls through a table of its own, which a program may
// change (xSetSystemCall, documented for that): the program replaces a few of them, the record
// locks and the closing of files (SqliteOpenFileLocks) and the opening of the files beside a
// database (SqliteSideFileOpening).
using SqliteSystemCall = void (*)();

// The call of that name that stands in SQLite's table (the system's). Throws DbError, naming what
// the program needs the call for ("keep its file locks"), where the SQLite library does not let it
// be replaced.
SqliteSystemCall sqliteSystemCall(const char* name, const QString& purpose);
// Puts the replacement in the place of SQLite's call of that name; throws DbError as above.
void installSqliteSystemCall(const char* name, SqliteSystemCall replacement, const QString& purpose);

// Stores the system's call of that name in system, which the replacement passes its work on to,
// and only then puts the replacement in its place: a thread inside SQLite that reaches the
// replacement at that moment finds the call stored.
template <typename Call>
void replaceSqliteSystemCall(const char* name, Call replacement, std::atomic<Call>& system, const QString& purpose)
{
    system.store(reinterpret_cast<Call>(sqliteSystemCall(name, purpose)));
    // SQLite's table is written without a fence of its own: the call is stored before it changes.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    installSqliteSystemCall(name, reinterpret_cast<SqliteSystemCall>(replacement), purpose);
}

} // namespace pelmora::db
