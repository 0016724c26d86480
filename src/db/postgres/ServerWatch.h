#pragma once

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

struct pg_cancel;
struct pg_conn;

namespace pelmora::db {

// Gives up a call into libpq that the PostgreSQL server has not answered well after its own
// statement limit would have ended the statement. That happens where the server process hangs on a
// machine that still answers TCP (stopped, or waiting on stalled storage): the server's limit cannot
// end a statement in a process that does not run, and the keepalives, which the machine answers, do
// not end the wait either. The watch asks the server to cancel the statement, and where it has not
// ended some seconds later either, closes the connection under libpq: it shuts its socket down,
// which wakes libpq's wait with the connection lost (the descriptor stays libpq's, closed with the
// connection). The call then fails.
//
// The bound follows the limit that the server was given (statement_timeout): a statement that it
// has not ended a tenth of that limit later, at least a second, is cancelled; one that has not ended
// a sixtieth of the limit after the cancel, at least five seconds, has its connection closed. For
// the limit of 600 s: the cancel after 660 s, the close after 670 s. The user's cancel of a statement
// (cancel()) is the same cancel sent earlier, with the same wait for its answer.
//
// A call gets one cancel request at most, and the request reaches no other call: PostgreSQL cancels
// whatever the server process runs when the request arrives, and the request travels on a
// connection of its own, so a call that the server ends meanwhile ends only once the server has
// taken the request (or its connection is closed when it does not take it within the wait).
//
// One thread of the process watches every connection; a call costs the thread that makes it a read
// of the coarse clock and two atomic operations, so that a list read row by row pays nothing
// noticeable.
class ServerWatch {
public:
    // How a watched call ended: in time, after the watch sent a cancel, or with its connection closed.
    enum class Outcome { Answered, Cancelled, Closed };

    // A watch of the connections of one Database, whose server ends a statement after
    // statementLimit. It watches none until watch().
    explicit ServerWatch(std::chrono::milliseconds statementLimit);
    ~ServerWatch();
    ServerWatch(const ServerWatch&) = delete;
    ServerWatch& operator=(const ServerWatch&) = delete;

    // How long a call waits for the server before the watch gives it up (sends its cancel).
    std::chrono::milliseconds bound() const { return m_cancelAfter; }

    // The open libpq connection whose calls are watched from now on (its socket and cancel key). A
    // call under way as it comes to stand (the call that connects) is bounded from then on: before,
    // the watch has nothing to cancel or close, and libpq bounds its wait itself (connect_timeout).
    void watch(pg_conn* connection);
    // The connection is about to close: once this returns, the watch no longer acts on it.
    void unwatch();

    // While one stands on a thread, a connection that Qt's driver makes on it is watched from the
    // moment libpq has made it, so that the driver's own statements inside QSqlDatabase::open()
    // (the server's version, SET DATESTYLE, ...), which run before the program can reach the
    // connection, are bounded as every other call. The driver connects with PQconnectdb, which
    // the program defines itself (ServerWatch.cpp) and exports, so that the driver's call comes there.
    // A connection that stands is then handed to the first step, still before the driver's first
    // statement: where the step refuses it, it is closed and the driver's open fails.
    class Connecting {
    public:
        using FirstStep = std::function<bool(pg_conn*)>;
        Connecting(ServerWatch& watch, FirstStep firstStep);
        ~Connecting();
        Connecting(const Connecting&) = delete;
        Connecting& operator=(const Connecting&) = delete;

        // The connection that libpq made for the driver on this thread, where it stands watched and
        // handed to the first step; what the driver gets: nullptr where the step refused it.
        pg_conn* connected(pg_conn* connection) const;

    private:
        ServerWatch& m_watch;
        FirstStep m_firstStep;
        const Connecting* m_previous;
    };

    // The user cancels the call under way (from any thread): it is given up as at its bound, but
    // now. Nothing when no call is under way or the call was given up already.
    void cancel();

    // A call into the driver begins. False when a call is watched already (this one runs inside it,
    // as a statement's release inside the wait of another): nothing new is watched.
    bool arm() noexcept;
    // The call that arm() began has ended; where a cancel request was sent for it, once the server
    // has taken it.
    Outcome disarm() noexcept;
    // The reason why a call that was given up failed.
    QString reason(Outcome outcome) const;

private:
    class Watchdog;
    // On the watchdog's thread, under its lock: cancels or closes a call past its bound. Returns the
    // time (in ms of the monotonic clock) by which the connection must be looked at again.
    qint64 look(qint64 now);
    // Under the watchdog's lock: gives up the armed call (one cancel request now, the connection
    // closed at closeAt unless the call ends first). False when the call has ended meanwhile.
    bool giveUp(qint64 armed, qint64 closeAt, bool byUser);
    void sendCancel();
    void close();

    std::chrono::milliseconds m_cancelAfter;
    std::chrono::milliseconds m_closeAfter;
    // The monotonic clock's ms at the start of the watched call, plus one, with kGivenUp once the watch
    // has acted on it; 0 while no call is watched.
    std::atomic<qint64> m_armed = 0;
    // Guarded by the watchdog's lock:
    int m_socket = -1;
    std::shared_ptr<pg_cancel> m_cancel;   // shared with a cancel that is still being sent
    Outcome m_outcome = Outcome::Answered; // of the call given up
    bool m_byUser = false;                 // the call given up was cancelled by the user
    qint64 m_closeAt = 0;                  // when the connection of the call given up is closed
    std::shared_ptr<bool> m_cancelTaken;   // the cancel request sent for it has been taken
};

} // namespace pelmora::db
