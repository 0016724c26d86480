/*
 * Keeps the windows alive while work runs, by polling it between short nested event loops. Both
 * kinds of wait go through waitUntil and share one clock and one dialog, so the statements and the
 * layout of one print appear as a single wait. Work that is done at the first check returns
 * without a pause.
 */
#include "shell/ReportProgress.h"

#include "reporting/ReportLayout.h"
#include "widgets/RunProgress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

namespace pelmora::shell {

ReportProgress::ReportProgress(QString reportName) : m_text(QStringLiteral("Preparing %1...").arg(reportName))
{
    m_clock.start();
}

ReportProgress::~ReportProgress() = default;

void ReportProgress::close()
{
    m_dialog.reset();
    m_busy.end();
}

void ReportProgress::waitUntil(const std::function<bool()>& finished, std::function<void()> cancel,
                               const std::function<void()>& update)
{
    while (!finished()) {
        if (!m_dialog && m_clock.elapsed() >= kDialogAfterMs) {
            m_dialog = widgets::ShowWorkDialog(m_text, QStringLiteral("dlgReportProgress"));
        }
        // The exchange empties cancel, so it is called once although wasCanceled() stays true on
        // later turns.
        if (m_dialog && m_dialog->wasCanceled() && cancel)
            std::exchange(cancel, nullptr)(); // the wait goes on until what runs has stopped
        else if (update && m_dialog)
            update();
        // Until the dialog shows, the windows repaint but take no input.
        QEventLoop pause;
        QTimer::singleShot(20, &pause, &QEventLoop::quit);
        pause.exec(m_dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
}

void ReportProgress::wait(const std::function<bool()>& finished, const std::function<void()>& cancel)
{
    waitUntil(finished, cancel);
}

void ReportProgress::waitFor(reporting::ReportLayout& layout, bool whole)
{
    waitUntil([&] { return !layout.isRunning() || (!whole && layout.report().pageCount() > 0); },
              [&] { layout.cancel(); },
              [&] {
                  // The maximum is set before the value so that the value fits the range. Counts
                  // are capped for the dialog's int: 3,000,000,000 records become 2,147,483,647.
                  m_dialog->setMaximum(int(qMin<qint64>(layout.recordsTotal(), INT_MAX)));
                  m_dialog->setValue(int(qMin<qint64>(layout.recordsDone(), INT_MAX)));
              });
}

} // namespace pelmora::shell
