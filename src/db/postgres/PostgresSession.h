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
    // of the site with the program's keepalives, its connect timeout and its search path.
    QSqlDatabase driverConnection(const QString& connectionName) const;
    // Opens it, watched as one call from its start, the driver's own statements after connecting
    // included (ServerWatch::Connecting). False when it did not open.
    bool open(QSqlDatabase& connection);
    // Once it is open: its calls watched from now on, and the session's settings (the statement
    // limit as the server's statement_timeout, ...).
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
    // then write), and once connected again the server is asked how that transaction ended: the
    // commit returns where it was written, or throws saying that nothing of it was written or that
    // this is not known yet. A COMMIT that failed on a connection that still stands was answered,
    // and its error is thrown as it is.
    void commit(const std::function<void()>& runCommit);

private:
    // How a transaction whose COMMIT was not answered ended, as the server tells by its id.
    enum class CommitOutcome { Written, NotWritten, NotKnown };
    // Inside the outermost transaction: its id where it wrote, read before its COMMIT.
    std::optional<QString> writingTransactionId();
    CommitOutcome outcomeOfUnansweredCommit(const QString& transactionId);

    Database& m_db;
    std::unique_ptr<ServerWatch> m_watch;
};

} // namespace pelmora::db
