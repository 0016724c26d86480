#pragma once

#include "db/sqlite/SqliteWriterQueue.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class QSqlQuery;

namespace pelmora::db {

class Database;
class StatementWait;

// The embedded database's part of a Database's connection: the steps of opening an SQLite file,
// which every user of the database must be able to use and which is checked at every opening, and
// the turns of its writers. The Database keeps the connection's life, its statements and its
// transactions, and hands these steps here.
class SqliteSession {
public:
    explicit SqliteSession(Database& db);
    SqliteSession(const SqliteSession&) = delete;
    SqliteSession& operator=(const SqliteSession&) = delete;

    // The driver's connection to the file that the settings name, not opened yet, under its real
    // path (SQLite makes the files beside the real file, whatever name it is given), with the lock
    // wait as SQLite's busy timeout. Throws DbError, before SQLite makes any file beside it, when no
    // file is named, or when the file has a second name or this process may not use its files
    // (refuseUnusableFile). Before the first file of the process, SQLite's locks are held by open
    // files (SqliteOpenFileLocks) and the files beside a database opened as regular files only
    // (SqliteSideFileOpening).
    QSqlDatabase driverConnection(const QString& connectionName);
    // Once the driver has opened it: the writers' queue, write-ahead-log mode, foreign keys, and for
    // a file its locks held by the guard (checkOpenFileLocksHeld) and the files beside it looked at
    // again. Closes the connection and throws DbError when any of them fails, naming the files of
    // the database that this process may not use when one of them is the cause.
    void prepareOpenedFile();
    // The connection has closed.
    void close() { m_writers.close(); }

    // What interrupts the statement that runs on the open connection (Database::interrupter).
    std::function<void()> interrupter() const;

    // A transaction waits for its turn among the writers by this wait instead of the lock wait
    // (Database::setWriterWait).
    void setWriterWait(StatementWait* wait) { m_writerWait = wait; }
    // A prepared statement that writes outside a transaction takes its turn among the writers as a
    // transaction does (Database::waitForTurnToWrite).
    bool waitForTurnToWrite(const QSqlQuery& statement, const QString& sql);
    // The turn among the writers of the file: waited for by the writer wait (StatementCancelled when
    // it gives up), or at most the lock wait (DbError "database is locked" naming the operation and
    // statement given). False when the file has no queue.
    bool waitForWritersTurn(const QString& operation, const QString& sql);
    void leaveWriters() { m_writers.leave(); }

private:
    // A file named by its path: throws DbError, before SQLite makes any file beside it and again
    // once it is open, when the file has a second name (SqliteFile::secondName) or when this
    // process may not use the file, the files beside it or its folder (SqliteSideFiles::problem).
    void refuseUnusableFile() const;
    // The file in write-ahead-log mode, waiting while another connection holds it.
    void useWriteAheadLog();

    Database& m_db;
    QString m_file; // the real path of the database file, resolved as the connection is made
    SqliteWriterQueue m_writers;
    StatementWait* m_writerWait = nullptr;
};

} // namespace pelmora::db
