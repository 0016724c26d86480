#pragma once

#include "db/CancellableStatements.h"
#include "db/Database.h"

#include <QString>
#include <chrono>
#include <functional>
#include <thread>

namespace pelmora::test {

// A table of 3,000 rows for a statement that runs long.
void createSlowRows(db::Database& db);
// A statement that runs about :seconds unless a cancel ends it (a count over slow_rows).
QString slowCount(const db::Database& db);

// Cancels the statement as soon as it has started, and counts the statements it waited for.
class CancelAtOnce : public db::StatementWait {
public:
    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override
    {
        ++waited;
        cancel();
        while (!finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    int waited = 0;
};

} // namespace pelmora::test
