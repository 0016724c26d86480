#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace pelmora::test {

// The deadline of a test that guards against a wait without end (a lock that another process
// holds, a FIFO, a server that does not answer): where its scope has not ended within the limit,
// the test program says which test did not end and what it waited for, and ends at once with a
// failure, since a wait inside the program cannot be broken off from outside. The regression then
// shows as this test's failure, soon, and not as CTest's time-out of the whole program.
class Deadline {
public:
    Deadline(std::chrono::seconds limit, std::string waitingFor);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_watch;
};

} // namespace pelmora::test
