#include "widgets/StatementProgress.h"

#include <QElapsedTimer>
#include <chrono>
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
    RunProgress progress(m_label, int(kDialogAfterMs - clock.elapsed()));
    progress.wait(finished, cancel);
}

} // namespace pelmora::widgets
