#include "db/CancellableStatements.h"

#include "db/SqliteHandle.h"

#include <QScopeGuard>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace pelmora::db {

namespace {

thread_local StatementWait* t_wait = nullptr;

// SQLite calls the statement's progress handler every so many steps of its program.
constexpr int kStepsBetweenLooks = 1000;

// Ends the statement (SQLITE_INTERRUPT) once it is cancelled. Unlike sqlite3_interrupt, which is lost
// on a statement that has not begun yet and reaches the next one on the connection when it comes
// late, it looks at the one statement it is set for, from its start.
int stopWhenCancelled(void* cancelled)
{
    return static_cast<const std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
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

CancellableStatements::Outcome CancellableStatements::runOnWorker(const QVariant& driverHandle,
                                                                  const std::function<void()>& cancelOnServer,
                                                                  StatementWait& wait, const std::function<bool()>& run)
{
    std::atomic<bool> finished = false;
    std::atomic<bool> cancelled = false;
    sqlite3* const sqlite = SqliteConnectionOf(driverHandle);
    if (sqlite)
        sqlite3_progress_handler(sqlite, kStepsBetweenLooks, stopWhenCancelled, &cancelled);
    const auto noHandler = qScopeGuard([&] {
        if (sqlite)
            sqlite3_progress_handler(sqlite, 0, nullptr, nullptr);
    });
    bool ok = false;
    std::thread worker([&] {
        ok = run();
        finished = true;
    });
    auto joined = qScopeGuard([&] { worker.join(); });
    wait.wait([&] { return finished.load(); },
              [&] {
                  if (!cancelled.exchange(true) && !sqlite && cancelOnServer)
                      cancelOnServer();
              });
    worker.join();
    joined.dismiss();
    return {ok, cancelled.load()};
}

} // namespace pelmora::db
