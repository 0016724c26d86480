#pragma once

#include "db/CancellableStatements.h"
#include "widgets/RunProgress.h"

#include <QString>

namespace pelmora::widgets {

// How a screen waits for a statement that may take long (a long list's page, its count) or for
// its turn to write (see db::Database::setWriterWait): after a tenth of a second the hourglass, and
// the window repaints but takes no input; two seconds after the statement began, as the wait of a
// RunProgress, an application-modal progress dialog, saying what it waits for, whose Cancel
// cancels the statement.
class StatementProgress : public db::StatementWait {
public:
    static constexpr int kQuietMs = 100;
    static constexpr int kDialogAfterMs = RunProgress::kDialogAfterMs;

    explicit StatementProgress(QString label = QStringLiteral("Reading the list...")) : m_label(std::move(label)) {}

    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override;

private:
    QString m_label;
};

} // namespace pelmora::widgets
