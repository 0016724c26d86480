#pragma once

#include "db/sqlite/SqliteWriterQueue.h"

#include <QList>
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
    // file is named, when its path cannot be resolved (KernelPath: another user's symbolic link,
    // a link to nothing), or when the file is another program's database, has a second name or
    // this process may not use its files (refuseUnusableFile). Before the first file of the
    // process, SQLite's locks are held by open files (SqliteOpenFileLocks) and the files beside a
    // database opened as regular files only (SqliteSideFileOpening).
    QSqlDatabase driverConnection(const QString& connectionName);
    // Once the driver has opened it: for a file, whether it is another program's database asked
    // again before anything changes; the writers' queue, write-ahead-log mode, foreign keys, and for
    // a file its locks held by the guard (checkOpenFileLocksHeld) and the files beside it looked at
    // again. Closes the connection and throws DbError when any of them fails, naming the files of
    // the database that this process may not use when one of them is the cause.
    void prepareOpenedFile();
    // The connection has closed.
    void close() { m_writers.close(); }

    // Before the connection is made: the file that the settings name made where it is missing,
    // empty and readable by its owner only, with the folders leading to it
    // (SqliteFile::createOwnerOnly).
    void createFileWhereMissing();
    // Once the connection has closed, after the work that the file was made for failed: removes the
    // file and the folders that createFileWhereMissing made, and the writers' queue that the
    // opening made beside that file, the last made first, each only where its name still holds it.
    void removeMade();

    // What interrupts the statement that runs on the open connection (Database::interrupter).
    std::function<void()> interrupter() const;

    // A transaction waits for its turn among the writers by this wait instead of the lock wait
    // (Database::setWriterWait).
    void setWriterWait(StatementWait* wait) { m_writerWait = wait; }
    // A prepared statement that writes outside a transaction takes its turn among the writers as a
    // transaction does (Database::waitForTurnToWrite).
    bool waitForTurnToWrite(const QSqlQuery& statement, const QString& sql);
    // A place among the writers of the file and its turn: waited for by the writer wait
    // (StatementCancelled when it gives up), or at most the lock wait (DbError "database is locked"
    // naming the operation and statement given). False when the file has no queue.
    bool waitForWritersTurn(const QString& operation, const QString& sql);
    void leaveWriters() { m_writers.leave(); }

private:
    // A file named by its path: throws DbError, before SQLite makes any file beside it and again
    // once it is open, when the file has a second name (SqliteFile::secondName) or when this
    // process may not use the file, the files beside it or its folder (SqliteSideFiles::problem);
    // before it is open, also when it is no SQLite database or another program's
    // (anotherProgramsFile).
    void refuseUnusableFile() const;
    // Throws DbError when the open connection finds the file another program's database
    // (anotherProgramsConnection): a file swapped in after it was looked at.
    void refuseAnotherProgramsDatabase();
    // The file in write-ahead-log mode, waiting while another connection holds it.
    void useWriteAheadLog();

    Database& m_db;
    QString m_file;          // the real path of the database file, resolved as the connection is made
    QList<MadeEntry> m_made; // the database file, its folders and its queue, where they were made
    SqliteWriterQueue m_writers;
    StatementWait* m_writerWait = nullptr;
};

} // namespace pelmora::db
