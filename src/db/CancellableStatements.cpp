#include "db/CancellableStatements.h"

#include "db/PostgresHandle.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <atomic>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <thread>

namespace pelmora::db {

namespace {

thread_local StatementWait* t_wait = nullptr;

// How often a cancel is sent again while the statement has not ended.
constexpr qint64 kRepeatCancelMs = 50;

} // namespace

void CancellableStatements::interrupt(const QVariant& driverHandle)
{
    if (qstrcmp(driverHandle.typeName(), "sqlite3*") == 0) {
        if (sqlite3* connection = *static_cast<sqlite3* const*>(driverHandle.constData()))
            sqlite3_interrupt(connection);
    } else if (PGconn* connection = PostgresConnectionOf(driverHandle)) {
        if (PGcancel* request = PQgetCancel(connection)) {
            char reason[256];
            PQcancel(request, reason, int(sizeof reason));
            PQfreeCancel(request);
        }
    }
}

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
    QElapsedTimer sinceCancel;
    // A cancel that reaches the database before the statement does is lost (both engines only
    // interrupt what runs), so it is sent again while the wait polls until the statement ends.
    const auto hasFinished = [&] {
        if (!finished && cancelled && sinceCancel.elapsed() >= kRepeatCancelMs) {
            interrupt(driverHandle);
            sinceCancel.restart();
        }
        return finished.load();
    };
    wait.wait(hasFinished, [&] {
        if (!cancelled.exchange(true)) {
            interrupt(driverHandle);
            sinceCancel.start();
        }
    });
    worker.join();
    joined.dismiss();
    return {ok, cancelled.load()};
}

} // namespace pelmora::db
