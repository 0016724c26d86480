#include "db/sqlite/SqliteSession.h"

#include "db/CancellableStatements.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqliteHandle.h"
#include "db/sqlite/ForeignDatabase.h"
#include "db/sqlite/SqliteFile.h"
#include "db/sqlite/SqliteOpenFileLocks.h"
#include "db/sqlite/SqliteSideFileOpening.h"
#include "db/sqlite/SqliteSideFiles.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QThread>
#include <sqlite3.h>

namespace pelmora::db {

namespace {

// The refusal of an SQLite file that the connection may not use.
DbError sqliteFileRefused(const ConnectionSettings& settings, const QString& reason)
{
    return DbError(QStringLiteral("use database %1").arg(settings.displayName()), reason);
}

} // namespace

SqliteSession::SqliteSession(Database& db) : m_db(db) {}

QSqlDatabase SqliteSession::driverConnection(const QString& connectionName)
{
    const ConnectionSettings& settings = m_db.settings();
    // SQLite takes an empty name for a temporary database that vanishes at close, with all work.
    if (settings.sqlitePath.isEmpty())
        throw DbError(QStringLiteral("open database"),
                      QStringLiteral("no SQLite database file is named (path in the [database] settings)"));
    m_file = SqliteFile::realPath(settings.sqlitePath);
    // Before the file is read: the look at its schema opens it with SQLite.
    useOpenFileLocksForSqlite();
    openSqliteSideFilesAsRegularFilesOnly();
    refuseUnusableFile();
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    connection.setDatabaseName(m_file);
    connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(m_db.m_lockWaitMs));
    return connection;
}

void SqliteSession::createFileWhereMissing()
{
    m_made = SqliteFile::createOwnerOnly(m_db.settings().sqlitePath);
}

void SqliteSession::removeMade()
{
    SqliteFile::removeMade(std::exchange(m_made, {}));
}

void SqliteSession::prepareOpenedFile()
{
    const QString& path = m_file;
    try {
        if (SqliteFile::isNamedFile(path))
            refuseAnotherProgramsDatabase();
        m_writers.open(path);
        // A queue made beside a database file just made goes with it where the work fails.
        if (!m_made.isEmpty() && m_writers.made())
            m_made << *m_writers.made();
        if (!SqliteFile::isInMemory(path))
            useWriteAheadLog();
        m_db.execRaw(QStringLiteral("PRAGMA foreign_keys=ON"), "enable foreign keys");
        if (SqliteFile::isNamedFile(path)) {
            // A read locks the file (and in write-ahead-log mode keeps its index locked).
            m_db.execRaw(QStringLiteral("SELECT count(*) FROM sqlite_master"), "read the schema");
            checkOpenFileLocksHeld(path);
            // Another user's client may have made the files beside the database since they were
            // looked at, for her own group.
            refuseUnusableFile();
        }
    } catch (const DbError&) {
        m_db.close();
        // A file beside the database that another user's client made for her alone refuses this
        // client with the driver's bare "unable to open database file": say which and what to change.
        const QString sideFiles = SqliteSideFiles::problem(path);
        if (sideFiles.isEmpty())
            throw;
        throw sqliteFileRefused(m_db.settings(), sideFiles);
    }
}

void SqliteSession::refuseUnusableFile() const
{
    if (!SqliteFile::isNamedFile(m_file))
        return;
    // Nothing is made beside a file that is no database, or another program's. It is read before
    // SQLite holds the file: the close of a descriptor of the process's own would drop locks that
    // are not the guard's (SqliteOpenFileLocks).
    QString reason;
    if (!m_db.isOpen()) {
        reason = SqliteFile::notADatabase(m_file);
        if (reason.isEmpty())
            reason = anotherProgramsFile(m_file);
    }
    if (reason.isEmpty())
        reason = SqliteFile::secondName(m_file);
    if (reason.isEmpty())
        reason = SqliteSideFiles::problem(m_file);
    if (!reason.isEmpty())
        throw sqliteFileRefused(m_db.settings(), reason);
}

void SqliteSession::refuseAnotherProgramsDatabase()
{
    QString reason;
    {
        const Database::InUse reading(m_db);
        reason = anotherProgramsConnection(SqliteConnectionOf(m_db.driverHandle()), m_file);
    }
    if (!reason.isEmpty())
        throw sqliteFileRefused(m_db.settings(), reason);
}

void SqliteSession::useWriteAheadLog()
{
    // Switching a new file to WAL needs it to itself for a moment, and SQLite answers "database is
    // locked" at once, without its busy wait, while another connection holds it: the switch is
    // asked again until the lock wait has passed, as every other statement waits.
    const QString sql = QStringLiteral("PRAGMA journal_mode=WAL");
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QSqlQuery q(m_db.handle());
        bool ok = false;
        {
            const Database::InUse running(m_db);
            ok = q.exec(sql);
        }
        if (ok)
            return;
        const QString code = q.lastError().nativeErrorCode();
        const bool locked = code == QLatin1String("5") || code == QLatin1String("6");
        if (!locked || waited.elapsed() >= Database::kLockWaitMs)
            throw DbError(QStringLiteral("set journal mode"), q.lastError().text(), sql);
        QThread::msleep(10);
    }
}

std::function<void()> SqliteSession::interrupter() const
{
    return [connection = SqliteConnectionOf(m_db.driverHandle())] {
        if (connection)
            sqlite3_interrupt(connection);
    };
}

bool SqliteSession::waitForTurnToWrite(const QSqlQuery& statement, const QString& sql)
{
    // A statement whose kind cannot be told queues, as a write would: a read loses only a wait.
    const QVariant handle = statement.result() ? statement.result()->handle() : QVariant();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0) {
        sqlite3_stmt* const prepared = *static_cast<sqlite3_stmt* const*>(handle.constData());
        if (prepared && sqlite3_stmt_readonly(prepared))
            return false;
    }
    return waitForWritersTurn(QStringLiteral("run statement"), sql);
}

bool SqliteSession::waitForWritersTurn(const QString& operation, const QString& sql)
{
    if (!m_writers.ask())
        return false;
    bool gaveUp = false;
    if (m_writerWait) {
        // Nothing else runs on the connection while it waits (events are handled meanwhile).
        const Database::InUse waiting(m_db);
        m_writerWait->wait([&] { return gaveUp || m_writers.turnCame(); }, [&] { gaveUp = true; });
    } else {
        gaveUp = !m_writers.waitForTurn(m_db.m_lockWaitMs);
    }
    if (!gaveUp)
        return true;
    m_writers.leave();
    if (m_writerWait)
        throw WriteCancelled();
    throw DbError(operation, QStringLiteral("database is locked"), sql);
}

} // namespace pelmora::db
