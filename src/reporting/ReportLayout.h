#pragma once

#include "db/ConnectionSettings.h"
#include "reporting/RenderedReport.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace pelmora::db {
class Database;
}

namespace pelmora::reporting {

class ReportDocument;

// Lays a report out on a thread of its own, on a connection of its own opened with the session's
// settings (as a batch does: no other credentials), so that the windows and the session's
// connection stay free while a long report is made, and its pages can be shown as they come. The
// report is copied as the layout starts: the caller's document may go at once. It reads what is
// committed.
//
// What it tells comes on the thread that started it, as queued signals: pagesMade and progressed
// a few times a second while pages are made, then once finished, failed or canceled. Cancel stops
// the statement that runs (the report's query) and the layout; the pages made stay, without their
// total.
class ReportLayout : public QObject {
    Q_OBJECT
public:
    enum class State { Running, Finished, Failed, Canceled };

    ReportLayout(const ReportDocument& report, const db::ConnectionSettings& settings, QObject* parent = nullptr);
    // Stops a layout that still runs and waits for its thread.
    ~ReportLayout() override;

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Running; }
    // The pages made so far (none before the first pagesMade); once finished, the whole report.
    const RenderedReport& report() const { return m_report; }
    // Records laid out, of all the records (0 of 0 until they are read).
    qint64 recordsDone() const { return m_done; }
    qint64 recordsTotal() const { return m_total; }
    // Why it failed.
    const QString& problem() const { return m_problem; }

    // Stops the layout; canceled follows (or finished, when it ended first).
    void cancel();
    // Waits until the layout's thread has ended (at once after cancel()); what it tells still
    // comes through the event loop.
    void wait();

signals:
    void pagesMade(int pages);
    void progressed(qint64 done, qint64 total);
    void finished();
    void failed(const QString& problem);
    void canceled();

private:
    void run(std::unique_ptr<db::Database> connection, std::unique_ptr<ReportDocument> report);
    // Runs on this object's thread, in order.
    void post(std::function<void()> change);
    void end(State state, const RenderedReport& whole, const QString& problem);

    // Read and changed on the thread that started the layout only.
    State m_state = State::Running;
    RenderedReport m_report;
    qint64 m_done = 0;
    qint64 m_total = 0;
    QString m_problem;

    std::atomic<bool> m_stop = false;
    std::mutex m_interruptMutex;
    std::function<void()> m_interrupt; // while the layout's connection is open
    std::thread m_thread;
};

} // namespace pelmora::reporting
