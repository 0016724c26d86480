#include "db/CancellableStatements.h"

#include <QScopeGuard>
#include <atomic>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <thread>

namespace pelmora::db {

namespace {

thread_local StatementWait* t_wait = nullptr;

// Interrupts the statement that runs on the connection behind a driver's handle.
void interrupt(const QVariant& driverHandle)
{
    if (qstrcmp(driverHandle.typeName(), "sqlite3*") == 0) {
        if (sqlite3* connection = *static_cast<sqlite3* const*>(driverHandle.constData()))
            sqlite3_interrupt(connection);
    } else if (qstrcmp(driverHandle.typeName(), "PGconn*") == 0) {
        PGconn* connection = *static_cast<PGconn* const*>(driverHandle.constData());
        if (PGcancel* request = connection ? PQgetCancel(connection) : nullptr) {
            char reason[256];
            PQcancel(request, reason, int(sizeof reason));
            PQfreeCancel(request);
        }
    }
}

} // namespace

StatementCancelled::StatementCancelled()
    : DbError(QStringLiteral("run statement"), QStringLiteral("cancelled by the user"))
{
}

CancellableStatements::CancellableStatements(StatementWait& wait) : m_previous(t_wait)
{
    t_wait = &wait;
}

CancellableStatements::~CancellableStatements()
{
    t_wait = m_previous;
}

StatementWait* CancellableStatements::current()
{
    return t_wait;
}

CancellableStatements::Outcome CancellableStatements::runOnWorker(const QVariant& driverHandle, StatementWait& wait,
                                                                   const std::function<bool()>& run)
{
    std::atomic<bool> finished = false;
    std::atomic<bool> cancelled = false;
    bool ok = false;
    std::thread worker([&] {
        ok = run();
        finished = true;
    });
    auto joined = qScopeGuard([&] { worker.join(); });
    wait.wait([&] { return finished.load(); }, [&] {
        if (!cancelled.exchange(true))
            interrupt(driverHandle);
    });
    worker.join();
    joined.dismiss();
    return {ok, cancelled.load()};
}

} // namespace pelmora::db
