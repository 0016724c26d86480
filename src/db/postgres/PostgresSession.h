#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace pelmora::db {

class Database;
class ServerWatch;

// The PostgreSQL site's part of a Database's connection: how it connects (libpq's options with
// the program's own), the session's settings, the watch that gives up a call that a hung server
// process does not answer (ServerWatch), and the outcome of a COMMIT whose answer never came. The
// Database keeps the connection's life, its statements and its transactions, and hands these
// steps here.
class PostgresSession {
public:
    explicit PostgresSession(Database& db);
    ~PostgresSession();
    PostgresSession(const PostgresSession&) = delete;
    PostgresSession& operator=(const PostgresSession&) = delete;

    // The driver's connection to the server that the settings name, not opened yet: libpq's options
    // of the site with the program's keepalives and its connect timeout. libpq waits for each server
    // that it tries no longer than the watch waits for a statement (connect_timeout at most the
    // watch's bound, never without end).
    QSqlDatabase driverConnection(const QString& connectionName) const;
    // Opens it, watched as one call from the moment its connection stands, the driver's own
    // statements after connecting included (ServerWatch::Connecting), and admitted before the first
    // of them: the search path set, a login that may do more than the database's owner refused
    // (admitConnection). Why it did not open, or nothing.
    std::optional<QString> open(QSqlDatabase& connection);
    // Once it is open: a server older than PostgreSQL 13 refused (DbError: the outcome of a COMMIT
    // not answered needs pg_xact_status), its calls watched from now on, the session's settings (the
    // statement limit as the server's statement_timeout, ...) and which server it reached; settings
    // that name no database take the name of the one that libpq chose.
    void prepareSession();
    // The connection is about to close: once this returns, the watch no longer acts on it.
    void close();

    // The watch of a call into the driver (Database::WatchedCall): false when a call is watched
    // already, which this one runs inside. Once it has ended: why the watch gave it up, or nothing
    // where the server answered it.
    bool armWatch() noexcept;
    std::optional<QString> disarmWatch();
    // What cancels the call under way, from any thread (Database::interrupter).
    std::function<void()> interrupter() const;

    // The outermost transaction's COMMIT, which runCommit sends. A COMMIT whose answer never came
    // (the watch gave it up, the connection broke) may have been written all the same: its
    // transaction's id is read before it is sent (none where it wrote nothing, which no COMMIT can
    // then write), and once connected again the server that had the COMMIT, and only that server,
    // is asked how that transaction ended: the commit returns where it was written, or throws saying
    // that nothing of it was written or that this is not known yet (the server cannot tell yet, is
    // not reached, or the connection reached another server). A COMMIT that failed on a connection
    // that still stands was answered with its error: nothing of it was written.
    void commit(const std::function<void()>& runCommit);

private:
    // Which server a connection reached. A transaction's id is the server's own: another server may
    // have given the same id to a transaction of its own, the next of several hosts or another
    // cluster on the same address, and so may a standby promoted in the server's place, which goes
    // on from the ids that it had received. The one server is the same host and port as libpq
    // connected to it (one of several that the settings may name), the same cluster (its system
    // identifier, which a standby shares with its primary) and the same timeline, which a standby's
    // promotion begins anew (none while a server recovers: a standby writes nothing).
    struct ServerIdentity {
        QString host;
        QString port;
        QString systemIdentifier;
        QString timeline;
        bool isSameServer(const ServerIdentity& other) const;
    };
    // How a transaction whose COMMIT was not answered ended, as the server that had it tells by its id.
    enum class CommitOutcome { Written, NotWritten, NotKnown, AnotherServer };
    ServerIdentity readServerIdentity();
    // Inside the outermost transaction: its id where it wrote, read before its COMMIT.
    std::optional<QString> writingTransactionId();
    CommitOutcome outcomeOfUnansweredCommit(const QString& transactionId, const ServerIdentity& server);

    Database& m_db;
    std::unique_ptr<ServerWatch> m_watch;
    ServerIdentity m_server; // of the open connection; empty while none is open
};

} // namespace pelmora::db
