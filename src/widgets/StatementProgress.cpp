#include "widgets/StatementProgress.h"

#include "widgets/BusyCursor.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>

namespace pelmora::widgets {

void StatementProgress::wait(const std::function<bool()>& finished, const std::function<void()>& cancel)
{
    // Most statements end within moments: they are waited for without running the event loop.
    QElapsedTimer clock;
    clock.start();
    while (!finished() && clock.elapsed() < kQuietMs)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (finished())
        return;
    BusyCursor busy;
    std::unique_ptr<QProgressDialog> progress;
    while (!finished()) {
        if (!progress && clock.elapsed() >= kDialogAfterMs) {
            progress = std::make_unique<QProgressDialog>(m_label, QStringLiteral("Cancel"), 0, 0);
            progress->setObjectName(QStringLiteral("dlgStatementProgress"));
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(0);
            QObject::connect(progress.get(), &QProgressDialog::canceled, progress.get(), [&progress, cancel] {
                progress->setLabelText(QStringLiteral("Cancelling..."));
                cancel();
            });
            progress->show();
        }
        QEventLoop pause;
        QTimer::singleShot(20, &pause, &QEventLoop::quit);
        pause.exec(progress ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace pelmora::widgets
