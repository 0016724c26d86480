/*
 * A second thread waits until the destructor sets m_done or the limit passes; in the latter case
 * it ends the process.
 */
#include "support/Deadline.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace pelmora::test {

Deadline::Deadline(std::chrono::seconds limit, std::string waitingFor)
{
    const ::testing::TestInfo* const test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("a test");
    m_watch = std::thread([this, limit, name = std::move(name), waitingFor = std::move(waitingFor)] {
        std::unique_lock lock(m_mutex);
        // The predicate also covers a destructor that ran first: m_done is then set already and
        // the wait returns at once.
        if (m_ended.wait_for(lock, limit, [this] { return m_done; }))
            return;
        std::fprintf(stderr, "%s did not end within %lld s: %s\n", name.c_str(), static_cast<long long>(limit.count()),
                     waitingFor.c_str());
        std::fflush(stderr);
        // Skips destructors and exit handlers, which might block too.
        std::_Exit(EXIT_FAILURE);
    });
}

Deadline::~Deadline()
{
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_ended.notify_one();
    m_watch.join();
}

} // namespace pelmora::test
