#pragma once

#include "db/DbError.h"

#include <QVariant>
#include <functional>

namespace pelmora::db {

// A statement that the user cancelled while it ran: nothing of it was read, and the connection
// takes the next statement as usual.
class StatementCancelled : public DbError {
public:
    StatementCancelled();
};

// The user cancelled the wait for the turn to write (Database::setWriterWait): the action wrote
// nothing, and its transaction is rolled back, which the window says.
class WriteCancelled : public StatementCancelled {};

// What waits while a cancellable statement runs: called on the thread that started the statement,
// with whether it has finished and how to cancel it; returns once finished() is true. The screens'
// wait (widgets::StatementProgress) shows the hourglass and, after two seconds, a progress dialog
// whose Cancel cancels the statement.
class StatementWait {
public:
    virtual ~StatementWait() = default;
    virtual void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) = 0;
};

// While one lives on a thread, every statement that the thread starts outside a transaction can be
// cancelled (the reads of a long list, its count), its prepare included: the statement runs on a
// worker thread while the wait waits, and a cancel stops it in the database once (SQLite: the
// statement's progress handler ends it; PostgreSQL: one cancel request to the server, through the
// connection's ServerWatch, which closes the connection where the server does not answer it), after
// which it throws StatementCancelled. Until it ends, its connection refuses any other statement
// (DbError), so that nothing the wait lets run (a timer) can disturb it. Scopes nest; the innermost
// one waits.
//
//     StatementProgress progress;
//     db::CancellableStatements cancellable(progress);
//     db::Query rows(db, sql);
//     rows.exec();            // may throw StatementCancelled
class CancellableStatements {
public:
    explicit CancellableStatements(StatementWait& wait);
    ~CancellableStatements();
    CancellableStatements(const CancellableStatements&) = delete;
    CancellableStatements& operator=(const CancellableStatements&) = delete;

    // The wait of this thread's innermost scope; nullptr outside any.
    static StatementWait* current();

    // How a statement run on a worker ended: run()'s result, and whether it was cancelled.
    struct Outcome {
        bool ok = false;
        bool cancelled = false;
    };
    // Runs run() (a call into the driver on the connection whose driver handle is given) on a worker
    // thread while wait waits. A cancel stops it once: on SQLite through the handle, on another
    // engine through cancelOnServer.
    static Outcome runOnWorker(const QVariant& driverHandle, const std::function<void()>& cancelOnServer,
                               StatementWait& wait, const std::function<bool()>& run);

private:
    StatementWait* m_previous;
};

} // namespace pelmora::db
