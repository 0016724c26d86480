#pragma once

#include "db/ConnectionSettings.h"
#include "db/Dialect.h"
#include "db/PreparedStatements.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pelmora::db {

class DbError;
enum class DriverTransaction;
class StatementWait;
class PostgresSession;
class Query;
class SqliteSession;

// One database connection with its dialect. The program has one (the connection of the session);
// tests open as many as they need. Not copyable; every query and transaction names it.
class Database {
public:
    explicit Database(ConnectionSettings settings);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the connection (SQLite: WAL, foreign keys, busy timeout, the writers' queue; PostgreSQL:
    // the statement limit of the settings, 600 s, as the server's statement timeout, TCP keepalives
    // that find a dead server within about a minute, and the ServerWatch that gives up a call that
    // a hung server process does not answer, the driver's own statements after connecting too).
    // Throws DbError when the database cannot be reached or refuses the log-on, and for an SQLite
    // file when it has a second name or when this process may not use its files (SqliteSession).
    void open();
    // Opens the connection as open() does, where the database may be made: an SQLite file that does
    // not exist yet is made first, empty and readable by its owner only (it will hold the password
    // hashes), with the folders leading to it. A PostgreSQL database is opened only.
    void create();
    // After the work that create() was for failed: closes the connection and removes what its
    // opening made (an SQLite file, its folders and the writers' queue beside it), each only where
    // its name still holds what was made; nothing where the database was there.
    void removeMade();
    void close();
    bool isOpen() const;

    // The settings it connects with; once open, a PostgreSQL database that they left to libpq is
    // named as the server names it.
    const ConnectionSettings& settings() const { return m_settings; }
    Engine engine() const { return m_settings.engine; }
    const Dialect& dialect() const { return m_dialect; }

    // The columns of a table or view as the driver reads them (names and types), for a report whose
    // source is a table. Watched as a statement is; throws DbError where the call was given up or
    // the connection lost (the driver would answer with no column and no reason).
    QSqlRecord tableColumns(const QString& table);

    // The driver's own handle of the open connection (libpq's PGconn*, SQLite's sqlite3*), for tools
    // that look at the connection beside the program's statements: a test's copy of a database file,
    // a benchmark's trace. Statements go through Query, Transaction and PositionalStatement, which
    // watch each call that waits for the server.
    QVariant driverHandle() const;

    // The database server's current local date and time.
    QDateTime serverNow();

    // What cancels the statement that runs on this connection, for another thread to stop a long
    // read (a report laid out on a thread of its own, see also CancellableStatements): SQLite
    // interrupts it; on PostgreSQL the ServerWatch sends the server one cancel request for the call
    // under way and closes the connection where the server does not answer it. Asked on the
    // connection's own thread, and to be called only while the connection stays open.
    std::function<void()> interrupter() const;

    // Transaction nesting, kept by Transaction: 0 when none is open.
    int transactionDepth() const { return m_transactionDepth; }

    // A connection to a server can be lost (a restart, a network fault, a hung server process whose
    // connection the ServerWatch closed): the statement that finds it lost fails with the driver's
    // reason (or the watch's); the next statement outside a transaction opens the connection again,
    // once, and then runs this check (the desktop client's version gate), which may throw DbError to
    // refuse the new connection. No statement is ever repeated.
    void setReconnectCheck(std::function<void(Database&)> check) { m_reconnectCheck = std::move(check); }

    // SQLite: how long a statement waits for another connection's write lock before it fails
    // (kLockWaitMs from open()); a transaction waits as long for its turn among the writers first
    // (SqliteWriterQueue). PostgreSQL waits for locks up to its statement timeout anyway.
    // Start-up work that other clients wait for (migrations, the demo load) waits kLongLockWaitMs,
    // as long as PostgreSQL's statement timeout.
    static constexpr int kLockWaitMs = 10000;
    static constexpr int kLongLockWaitMs = 600000;
    void setLockWait(int milliseconds) noexcept;

    // SQLite: how a transaction waits for its turn among the writers instead, without a limit (the
    // desktop client's: the hourglass, then a progress dialog whose Cancel gives the turn up and
    // throws StatementCancelled, nothing written). The wait must outlive the connection's use.
    void setWriterWait(StatementWait* wait);

    // What SQLite's quick check finds wrong in the database file (damaged pages); empty when it
    // is sound, and always on PostgreSQL. Throws DbError when the check cannot run.
    QStringList quickCheck();

private:
    friend class Transaction;
    friend class Query;
    friend class PositionalStatement;
    // The engine's part of the connection, to which open() and the outermost transaction's begin and
    // commit hand their engine's steps: an SQLite file's checks and its writers' turns, a PostgreSQL
    // session's settings, the watch of its calls and the outcome of a COMMIT not answered. They
    // run the connection's statements as it does (execRaw, InUse).
    friend class SqliteSession;
    friend class PostgresSession;
    // Runs a statement as it is; read, where given, reads what the driver's result tells (inside the
    // watch of the call, as the statement's release is).
    void execRaw(const QString& sql, const char* operation, const std::function<void(QSqlQuery&)>& read = {});
    // The outermost transaction's BEGIN, after its turn among the writers of an SQLite file
    // (DbError "database is locked" when the turn does not come within the lock wait), and the
    // end of that turn once it has ended.
    void beginOutermost();
    // The outermost transaction's COMMIT. Throws DbError when the database answered it with an
    // error or a rollback (PostgreSQL, for a transaction it held as failed): nothing of it was
    // written. On PostgreSQL a COMMIT whose answer never came may have been written all the same
    // (PostgresSession::commit).
    void commitOutermost();
    // SQLite: a prepared statement that writes outside a transaction takes its turn among the
    // writers as a transaction does, so that no write passes the queue. True when it took one,
    // which leaveWriters() ends once the statement has ended.
    bool waitForTurnToWrite(const QSqlQuery& statement, const QString& sql);
    void leaveWriters();
    // Before a statement outside a transaction that follows a failed one: a connection found lost
    // is opened again.
    void reconnectIfLost();
    // Whether the open connection still answers a statement.
    bool answers();
    // Throws DbError naming the operation and statement when the connection to the server was
    // lost (the server ended it, or it broke): the driver would refuse the statement without a
    // reason.
    void refuseLostConnection(const QString& operation, const QString& sql = {});
    QSqlDatabase connectionForStatement();
    // A call into the driver that may wait for the server. On PostgreSQL the connection's
    // ServerWatch gives it up when the server has not answered it long after its statement limit;
    // a call inside another is watched as part of it. Once a call that was given up has ended, its
    // reason stands for the statement's error (noteFailedStatement), and the connection is looked at
    // before the next statement outside a transaction (reconnectIfLost).
    class WatchedCall {
    public:
        explicit WatchedCall(Database& db) noexcept;
        ~WatchedCall();
        WatchedCall(const WatchedCall&) = delete;
        WatchedCall& operator=(const WatchedCall&) = delete;

    private:
        Database& m_db;
        bool m_armed = false;
    };
    // A connection runs one statement at a time: while one runs (on a worker thread for a
    // cancellable statement, see CancellableStatements), every other is refused with DbError before
    // it reaches the driver, whichever thread starts it. A statement holds an InUse for each call
    // into the driver: its execution, the reading of its rows; the call is watched (WatchedCall).
    class InUse {
    public:
        explicit InUse(Database& db);
        ~InUse();
        InUse(const InUse&) = delete;
        InUse& operator=(const InUse&) = delete;

    private:
        Database& m_db;
        std::optional<WatchedCall> m_call;
    };
    // Throws DbError while a statement runs on this connection.
    void refuseWhileBusy() const;
    QSqlDatabase handle() const;
    // A statement failed with the driver's error given: a server connection may be lost, and where
    // the failure ended the open transaction (the database rolled it back, or holds it as failed),
    // the error is kept as the reason why nothing of that transaction is written. Returns the
    // statement's reason: the driver's error, or why the ServerWatch gave its last call up.
    QString noteFailedStatement(const QString& driverError);
    // Whether the connection is inside a transaction as its database sees it.
    DriverTransaction driverTransaction() const;
    // Whether the connection to the server was lost, which the driver tells with no reason of its
    // own: the loss is then noted as a failed statement's error is.
    bool noteLostConnection();
    // Transaction::isLost of the open transaction: whether its commit would throw, the database
    // having rolled it back or holding it as failed (the rows that a query has not read yet are
    // read first, since an error among them fails it).
    bool transactionIsLost();
    // Throws transactionLost(operation, sql) when a statement would run inside a lost transaction:
    // SQLite would write it on its own, past the writers' turns; PostgreSQL would refuse it.
    void refuseInLostTransaction(const char* operation, const QString& sql);
    // The error of work that the lost transaction did not keep, with the error that ended the
    // transaction where it is known.
    DbError transactionLost(const char* operation, const QString& sql = {}) const;

    // PostgreSQL hands a query's rows over one by one, and a connection holds the unread rows of
    // one statement only: any other statement sent on it discards them. The query whose rows are
    // still to be read is kept here; before another statement runs, freeConnection() has it read
    // its remaining rows ahead. A list read to its end without other statements in between is
    // never held whole in memory. A query that goes away inside a transaction has its unread rows
    // read first (dropStream), since an error among them fails the transaction, and its commit must
    // name that error rather than find the transaction failed without a reason.
    void beginStream(Query* query);
    void endStream(const Query* query);
    void dropStream(Query* query);
    void moveStream(const Query* from, Query* to);
    // Before a statement (of `next`, or of the connection itself when nullptr) runs.
    void freeConnection(const Query* next);

    // Statements a Query prepared, kept for the next Query of the same text (PostgreSQL only). One
    // kept from an earlier connection (before a reconnect) is freed instead.
    bool keepsPrepared() const { return m_prepared.keepsAny(); }
    std::optional<QSqlQuery> takePrepared(const QString& sql) { return m_prepared.take(sql); }
    void keepPrepared(const QString& sql, QSqlQuery statement, quint64 connectionNumber);
    void freePrepared();
    // Frees the prepared statements, each with a statement of its own, once the connection is free
    // for them; watched as any call that waits for the server.
    void freeStatements(std::vector<QSqlQuery> statements);
    quint64 connectionNumber() const { return m_connectionNumber; }

    // How PostgreSQL orders a statement's joins: by searching the orders for the cheapest (its
    // default), or as the statement writes them (Query::planJoinsAsWritten). The connection's
    // setting changes only when a statement wants the other one; a rolled-back transaction may have
    // undone a change, so after one the setting is sent again.
    enum class JoinOrder { Searched, AsWritten, Unknown };
    void useJoinOrder(JoinOrder order);
    // After a rollback (Transaction): the settings changed within it are the server's old ones again.
    void settingsRolledBack() { m_joinOrder = JoinOrder::Unknown; }

    ConnectionSettings m_settings;
    Dialect m_dialect;
    QString m_connectionName;
    int m_transactionDepth = 0;
    QString m_transactionLoss; // the error that ended the open transaction, where it is known
    bool m_mayBeLost = false;
    Query* m_streaming = nullptr;
    std::atomic<bool> m_inUse = false;
    std::unique_ptr<SqliteSession> m_sqlite;     // the engine's part of the connection: one of the two
    std::unique_ptr<PostgresSession> m_postgres; // (of every connection that it opens)
    QString m_givenUp;                           // why the ServerWatch gave the last watched call up
    std::function<void(Database&)> m_reconnectCheck;
    PreparedStatements m_prepared;
    quint64 m_connectionNumber = 0; // changes whenever the connection opens or closes
    JoinOrder m_joinOrder = JoinOrder::Searched;
    int m_lockWaitMs = kLockWaitMs;
};

} // namespace pelmora::db
