#include "reporting/ReportLayout.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"

#include <QElapsedTimer>

namespace pelmora::reporting {

namespace {

// How often the layout tells how far it got.
constexpr qint64 kToldEveryMs = 100;

} // namespace

ReportLayout::ReportLayout(const ReportDocument& report, const db::ConnectionSettings& settings, QObject* parent)
    : QObject(parent)
{
    // The connection opens on the layout's thread, which alone uses it; the copy runs no statement.
    auto connection = std::make_unique<db::Database>(settings);
    std::unique_ptr<ReportDocument> copy = report.copyOn(*connection);
    m_thread = std::thread([this, connection = std::move(connection), copy = std::move(copy)]() mutable {
        run(std::move(connection), std::move(copy));
    });
}

ReportLayout::~ReportLayout()
{
    cancel();
    wait();
}

void ReportLayout::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void ReportLayout::cancel()
{
    if (m_stop.exchange(true))
        return;
    const std::lock_guard lock(m_interruptMutex);
    if (m_interrupt)
        m_interrupt();
}

void ReportLayout::post(std::function<void()> change)
{
    // Dropped when this object is gone before it runs.
    QMetaObject::invokeMethod(this, std::move(change), Qt::QueuedConnection);
}

void ReportLayout::run(std::unique_ptr<db::Database> connection, std::unique_ptr<ReportDocument> report)
{
    State ended = State::Finished;
    RenderedReport whole;
    QString problem;
    try {
        connection->open();
        {
            const std::lock_guard lock(m_interruptMutex);
            m_interrupt = connection->interrupter();
        }
        RenderedReport growing;
        int pagesTold = 0;
        QElapsedTimer sinceTold;
        sinceTold.start();
        const auto begun = [&](const RenderedReport& pages) {
            growing = pages;
            post([this, pages] { m_report = pages; });
        };
        // Pages are told as soon as the first one is made, then a few times a second, and when the
        // body is laid out (what follows may take a while: counts of the report footer).
        const auto progress = [&](qint64 done, qint64 total) {
            if (m_stop)
                return false;
            const int pages = growing.pageCount();
            if ((pages > 0 && pagesTold == 0) || sinceTold.elapsed() >= kToldEveryMs || (total > 0 && done == total)) {
                sinceTold.restart();
                const bool newPages = pages > pagesTold;
                pagesTold = pages;
                post([this, done, total, pages, newPages] {
                    m_done = done;
                    m_total = total;
                    if (newPages)
                        emit pagesMade(pages);
                    emit progressed(done, total);
                });
            }
            return true;
        };
        whole = report->render(progress, begun);
    } catch (const ReportCanceled&) {
        ended = State::Canceled;
    } catch (const ReportError& e) {
        // A statement stopped by the cancel fails as any other would.
        ended = m_stop ? State::Canceled : State::Failed;
        problem = e.text();
    } catch (const db::DbError& e) {
        ended = m_stop ? State::Canceled : State::Failed;
        problem = ReportError(report->name(), QStringLiteral("the database cannot be reached: %1").arg(e.driverText()))
                      .text();
    } catch (const std::exception& e) {
        ended = State::Failed;
        problem = ReportError(report->name(), QString::fromUtf8(e.what())).text();
    }
    {
        const std::lock_guard lock(m_interruptMutex);
        m_interrupt = nullptr;
    }
    // What the layout made on this thread goes with it, before its connection closes.
    report.reset();
    connection.reset();
    post([this, ended, whole, problem] { end(ended, whole, problem); });
}

void ReportLayout::end(State state, const RenderedReport& whole, const QString& problem)
{
    m_state = state;
    switch (state) {
    case State::Finished:
        m_report = whole;
        m_done = m_total = whole.recordCount();
        emit pagesMade(whole.pageCount());
        emit finished();
        break;
    case State::Failed:
        m_problem = problem;
        emit failed(problem);
        break;
    case State::Canceled:
        emit canceled();
        break;
    case State::Running:
        break;
    }
}

} // namespace pelmora::reporting
