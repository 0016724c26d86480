#include "db/postgres/ServerWatch.h"

#include <algorithm>
#include <condition_variable>
#include <libpq-fe.h>
#include <limits>
#include <mutex>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <time.h>
#include <utility>
#include <vector>

namespace pelmora::db {

namespace {

using std::chrono::milliseconds;

constexpr qint64 kGivenUp = qint64(1) << 62;
// The least time past the server's limit before the cancel, and the least time that the server is
// given to answer the cancel on a busy machine before the connection is closed.
constexpr milliseconds kLeastMargin{1000};
constexpr milliseconds kLeastCancelWait{5000};

// The monotonic clock as the kernel keeps it for each tick: a few milliseconds coarse, and read in a
// third of the time of the fine one, which a call's watch reads at every row of a list.
qint64 monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// When the watched call of an armed value began.
qint64 startOf(qint64 armed)
{
    return (armed & ~kGivenUp) - 1;
}

// The connection that Qt's driver makes on this thread goes there (ServerWatch::Connecting).
thread_local const ServerWatch::Connecting* t_connecting = nullptr;

} // namespace

// The thread that looks at every watched connection when its call's bound may have passed, and
// sleeps otherwise. It is never destroyed: a connection may close while the program's static
// objects are destroyed, and a thread that sleeps does not keep the process from ending.
class ServerWatch::Watchdog {
public:
    static Watchdog& instance()
    {
        static Watchdog* const watchdog = new Watchdog;
        return *watchdog;
    }

    void add(ServerWatch* watch)
    {
        const std::lock_guard lock(m_mutex);
        m_watches.push_back(watch);
    }

    // Once it returns, the thread no longer acts on the connection.
    void remove(const ServerWatch* watch)
    {
        const std::lock_guard lock(m_mutex);
        std::erase(m_watches, watch);
    }

    void setConnection(ServerWatch& watch, int socket, std::shared_ptr<PGcancel> cancel)
    {
        const std::lock_guard lock(m_mutex);
        watch.m_socket = socket;
        watch.m_cancel = std::move(cancel);
        // The call under way, which connected, is bounded from now on; one that the user cancelled
        // while it connected is acted on at once.
        qint64 armed = watch.m_armed.load();
        if (socket >= 0 && armed != 0 && (armed & kGivenUp) == 0)
            watch.m_armed.compare_exchange_strong(armed, monotonicMs() + 1);
        m_changed.notify_one();
    }

    void cancelByUser(ServerWatch& watch)
    {
        const std::lock_guard lock(m_mutex);
        const qint64 armed = watch.m_armed.load();
        if (armed == 0 || (armed & kGivenUp) != 0)
            return;
        if (watch.giveUp(armed, monotonicMs() + (watch.m_closeAfter - watch.m_cancelAfter).count(), true))
            m_changed.notify_one();
    }

    // On the thread that sent a cancel request: the server has taken it (or refused it).
    void cancelTaken(bool& taken)
    {
        const std::lock_guard lock(m_mutex);
        taken = true;
        m_cancelTaken.notify_all();
    }

    // What the thread did to a call that it gave up, once the call has ended; a close under way has
    // ended once it returns. The next call on the connection must not meet the cancel request sent
    // for this one: it waits until the server has taken the request, and the connection is closed
    // where the server has not taken it by the time set for the close.
    Outcome outcomeOf(ServerWatch& watch)
    {
        std::unique_lock lock(m_mutex);
        while (watch.m_outcome != Outcome::Closed && watch.m_cancelTaken && !*watch.m_cancelTaken) {
            const qint64 left = watch.m_closeAt - monotonicMs();
            if (left <= 0) {
                watch.close();
                break;
            }
            m_cancelTaken.wait_for(lock, milliseconds(left));
        }
        watch.m_cancelTaken.reset();
        return watch.m_outcome;
    }

private:
    Watchdog() : m_thread([this] { run(); }) {}

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            const qint64 now = monotonicMs();
            qint64 next = std::numeric_limits<qint64>::max();
            for (ServerWatch* watch : m_watches)
                next = std::min(next, watch->look(now));
            if (next == std::numeric_limits<qint64>::max())
                m_changed.wait(lock);
            else
                m_changed.wait_for(lock, milliseconds(next - now));
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::condition_variable m_cancelTaken;
    std::vector<ServerWatch*> m_watches;
    std::thread m_thread; // last: it starts once the rest stands
};

ServerWatch::ServerWatch(milliseconds statementLimit)
    : m_cancelAfter(statementLimit + std::max(statementLimit / 10, kLeastMargin)),
      m_closeAfter(m_cancelAfter + std::max(statementLimit / 60, kLeastCancelWait))
{
    Watchdog::instance().add(this);
}

ServerWatch::~ServerWatch()
{
    Watchdog::instance().remove(this);
}

void ServerWatch::watch(PGconn* connection)
{
    std::shared_ptr<PGcancel> cancel(PQgetCancel(connection), [](PGcancel* request) {
        if (request)
            PQfreeCancel(request);
    });
    Watchdog::instance().setConnection(*this, PQsocket(connection), std::move(cancel));
}

void ServerWatch::unwatch()
{
    Watchdog::instance().setConnection(*this, -1, nullptr);
}

void ServerWatch::cancel()
{
    Watchdog::instance().cancelByUser(*this);
}

ServerWatch::Connecting::Connecting(ServerWatch& watch, FirstStep firstStep)
    : m_watch(watch), m_firstStep(std::move(firstStep)), m_previous(std::exchange(t_connecting, this))
{
}

ServerWatch::Connecting::~Connecting()
{
    t_connecting = m_previous;
}

PGconn* ServerWatch::Connecting::connected(PGconn* connection) const
{
    if (PQstatus(connection) != CONNECTION_OK)
        return connection;
    m_watch.watch(connection);
    if (m_firstStep(connection))
        return connection;
    // No longer watched before it closes: the watch must never shut down a socket whose number
    // another file may take. libpq gives nullptr where it cannot make a connection at all, which
    // the driver takes as a failed one.
    m_watch.unwatch();
    PQfinish(connection);
    return nullptr;
}

bool ServerWatch::arm() noexcept
{
    qint64 none = 0;
    return m_armed.compare_exchange_strong(none, monotonicMs() + 1);
}

ServerWatch::Outcome ServerWatch::disarm() noexcept
{
    if ((m_armed.exchange(0) & kGivenUp) == 0)
        return Outcome::Answered;
    return Watchdog::instance().outcomeOf(*this);
}

QString ServerWatch::reason(Outcome outcome) const
{
    switch (outcome) {
    case Outcome::Answered:
        break;
    case Outcome::Cancelled:
        if (m_byUser)
            return QStringLiteral("cancelled by the user");
        return QStringLiteral("the database server did not answer for %1 s; the statement was cancelled")
            .arg(m_cancelAfter.count() / 1000);
    case Outcome::Closed:
        if (m_byUser)
            return QStringLiteral("the database server did not answer the cancel for %1 s; the connection was closed")
                .arg((m_closeAfter - m_cancelAfter).count() / 1000);
        return QStringLiteral("the database server did not answer for %1 s; the connection was closed")
            .arg(m_closeAfter.count() / 1000);
    }
    return {};
}

qint64 ServerWatch::look(qint64 now)
{
    qint64 armed = m_armed.load();
    // A call that begins from now on reaches its bound no sooner; one before its connection stands
    // is bounded once it stands (setConnection).
    const qint64 idle = now + m_cancelAfter.count();
    if (armed == 0 || m_socket < 0)
        return idle;
    const qint64 start = startOf(armed);
    if ((armed & kGivenUp) == 0) {
        if (now < start + m_cancelAfter.count())
            return start + m_cancelAfter.count();
        if (!giveUp(armed, start + m_closeAfter.count(), false))
            return now;
        return m_closeAt;
    }
    if (m_outcome == Outcome::Closed)
        return idle;
    if (now < m_closeAt)
        return m_closeAt;
    // The connection stays libpq's: its socket is shut down, never closed under it, and only while
    // the call that was given up still waits (its end takes the watchdog's lock, so that the
    // connection cannot close meanwhile). A connection still being made is closed once it stands.
    if (m_armed.load() == armed)
        close();
    return idle;
}

void ServerWatch::close()
{
    if (m_socket < 0)
        return;
    ::shutdown(m_socket, SHUT_RDWR);
    m_outcome = Outcome::Closed;
}

bool ServerWatch::giveUp(qint64 armed, qint64 closeAt, bool byUser)
{
    // The call may end meanwhile, and another begin: it is given up only as it stands.
    if (!m_armed.compare_exchange_strong(armed, armed | kGivenUp))
        return false;
    m_outcome = Outcome::Cancelled;
    m_byUser = byUser;
    m_closeAt = closeAt;
    sendCancel();
    return true;
}

void ServerWatch::sendCancel()
{
    if (!m_cancel)
        return;
    // A server that does not run at all may never answer the cancel either: it is sent on a thread
    // of its own, so that the watchdog closes the connection on time all the same. libpq's request
    // returns once the server has taken it and closed the request's connection.
    auto taken = std::make_shared<bool>(false);
    try {
        std::thread([request = m_cancel, taken] {
            char reason[256];
            PQcancel(request.get(), reason, int(sizeof reason));
            Watchdog::instance().cancelTaken(*taken);
        }).detach();
        m_cancelTaken = std::move(taken);
    } catch (const std::system_error&) {
        // No thread to send it: the connection is closed at its time.
    }
}

} // namespace pelmora::db

// Qt's PostgreSQL driver connects here, through the program's own definition of libpq's function
// (exported from the executable, see src/db/CMakeLists.txt): it is libpq's PQconnectdb, which is
// PQconnectdbParams with the connection string as its dbname to expand, and the connection, where
// it stands, is then watched and given its first step as the thread's ServerWatch::Connecting says,
// before the driver's first statement on it.
extern "C" PGconn* PQconnectdb(const char* conninfo)
{
    const char* const keywords[] = {"dbname", nullptr};
    const char* const values[] = {conninfo, nullptr};
    PGconn* const connection = PQconnectdbParams(keywords, values, 1);
    return pelmora::db::t_connecting ? pelmora::db::t_connecting->connected(connection) : connection;
}
