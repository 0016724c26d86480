#include "widgets/StatementProgress.h"

#include <chrono>
#include <thread>

namespace pelmora::widgets {

StatementProgress::StatementProgress(QString label) : m_label(std::move(label))
{
    m_clock.start();
}

StatementProgress::~StatementProgress() = default;

void StatementProgress::wait(const std::function<bool()>& finished, const std::function<void()>& cancel)
{
    // Most reads end within moments: they are waited for without running the event loop.
    while (!m_progress && !finished() && m_clock.elapsed() < kQuietMs)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (finished())
        return;
    if (!m_progress)
        m_progress = std::make_unique<RunProgress>(m_label, int(kDialogAfterMs - m_clock.elapsed()));
    m_progress->wait(finished, cancel);
}

} // namespace pelmora::widgets
