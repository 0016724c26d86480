#pragma once

#include <QString>

namespace pelmora::db {

// SQLite locks a database file and its shared-memory index ("-shm") with POSIX record locks, and
// those belong to the process: when anything in the process closes any descriptor of the file, the
// kernel drops every lock the process holds on it. Qt opens and closes files for its own reasons
// (a file dialog, a completer or the print dialog's file box reads a file's first bytes to pick
// its icon), and a client that has lost its locks looks absent to the other processes: the next
// one to close the database deletes its "-wal" and "-shm" while this client still writes into them,
// and every later save of this client is lost.
//
// From the first call on, SQLite's locks in this process are open-file locks (Linux's OFD locks)
// instead: they belong to one open file of each locked file, which this process keeps while SQLite
// has a descriptor of that file, and only that open file's own locking or last close frees them.
// Another open and close of the same file anywhere in the process leaves them standing. For other
// processes nothing changes: open-file locks and POSIX record locks conflict with each other as
// two POSIX locks of different processes do, so other clients and SQLite's own tools see the locks
// as before. All of the process's locks on one file go through that one open file, so the
// connections of one process share their locks as SQLite expects of POSIX locks.
//
// Call before the process opens its first SQLite file (SqliteSession does); calling again does
// nothing. Throws DbError when the SQLite library does not let its file calls be replaced.
void useOpenFileLocksForSqlite();

// Whether the locks of this process on an SQLite database file that a connection holds open in
// write-ahead-log mode (which keeps its "-shm" locked while it is open) are this guard's, asked
// after the connection has read the file. Throws DbError, saying why, when they are not: when the
// guard has taken no lock on the file (Qt's SQLite driver runs a copy of SQLite of its own, whose
// file calls the guard did not replace), or when the process holds a lock of the whole process on
// it (the file was opened in the process before the guard was in place). Either way a file view
// could drop the locks, and the saves made after it would be lost.
void checkOpenFileLocksHeld(const QString& databasePath);

} // namespace pelmora::db
