#pragma once

#include "db/CancellableStatements.h"
#include "widgets/BusyCursor.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;

namespace pelmora::widgets {

// How a screen waits for long work that runs on its own thread, from the start of the work to its
// end: the hourglass at once, the windows repainting but taking no input; after two seconds an
// application-modal progress dialog that says what runs, with a Cancel; after Cancel it says
// "Cancelling..." until the work, or the statement that runs, has ended. Work of many steps (an
// action over many samples, committed some at a time) asks carryOn() between its steps, which
// shows how far it is and says whether to go on; the statements it runs that can be cancelled
// (db::CancellableStatements with this as their wait) are waited for in the same dialog, and its
// Cancel interrupts them.
//
//     RunProgress progress(QStringLiteral("Expiring the samples..."));
//     const db::CancellableStatements cancellable(progress);
//     ExpireSamples(db, search, marks, [&](qint64 done, qint64 total) { return progress.carryOn(done, total); });
// The application-modal progress dialog of long work, with a Cancel, shown now and kept until the
// work ends (also when its bar is full); its range is open until the caller sets one.
std::unique_ptr<QProgressDialog> ShowWorkDialog(const QString& label, const QString& objectName);

class RunProgress : public db::StatementWait {
public:
    static constexpr int kDialogAfterMs = 2000;

    // dialogAfterMs: how long from now the dialog waits before it shows.
    explicit RunProgress(QString label, int dialogAfterMs = kDialogAfterMs);
    ~RunProgress() override;
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // Between two steps, with done of total steps behind: shows how far the work is and, now and
    // then, lets the windows repaint and the dialog answer. False once Cancel was pressed: the
    // work stops there.
    bool carryOn(qint64 done, qint64 total);
    bool cancelled() const { return m_cancelled; }

    // Waits for a statement; Cancel, pressed now or before, cancels it.
    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override;

private:
    void showDialogWhenDue();
    // Handles the events waiting: all of them while the dialog shows, else none of the user's.
    void handleEvents(int forMs);

    BusyCursor m_busy;
    QString m_label;
    int m_dialogAfterMs;
    QElapsedTimer m_clock;
    QElapsedTimer m_sinceEvents;
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};

} // namespace pelmora::widgets
