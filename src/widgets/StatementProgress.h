#pragma once

#include "db/CancellableStatements.h"

namespace pelmora::widgets {

// How a screen waits for a statement that may take long (a long list's page, its count): after a
// tenth of a second the hourglass, and the window repaints but takes no input; after two seconds an
// application-modal progress dialog whose Cancel cancels the statement.
class StatementProgress : public db::StatementWait {
public:
    static constexpr int kQuietMs = 100;
    static constexpr int kDialogAfterMs = 2000;

    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override;
};

} // namespace pelmora::widgets
