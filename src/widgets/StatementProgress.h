#pragma once

#include "db/CancellableStatements.h"
#include "widgets/RunProgress.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

namespace pelmora::widgets {

// How a screen waits for the statements of one read that may take long (a long list's page, its
// count), from the read's start (the making of this object) to its end, whatever statements it
// runs (their prepare included): after a tenth of a second the hourglass, and the window repaints
// but takes no input; two seconds after the read began, as the wait of a RunProgress, an
// application-modal progress dialog, saying what it waits for, whose Cancel cancels the statement
// under way and every one after it.
class StatementProgress : public db::StatementWait {
public:
    static constexpr int kQuietMs = 100;
    static constexpr int kDialogAfterMs = RunProgress::kDialogAfterMs;

    explicit StatementProgress(QString label = QStringLiteral("Reading the list..."));
    ~StatementProgress() override;
    StatementProgress(const StatementProgress&) = delete;
    StatementProgress& operator=(const StatementProgress&) = delete;

    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override;

private:
    QString m_label;
    QElapsedTimer m_clock;
    std::unique_ptr<RunProgress> m_progress; // once a statement has not ended within the quiet time
};

// A wait that stands for as long as the program and waits for each statement on its own, as a
// StatementProgress made for that statement (the desktop client's wait for its turn to write, see
// db::Database::setWriterWait).
class EachStatementProgress : public db::StatementWait {
public:
    explicit EachStatementProgress(QString label) : m_label(std::move(label)) {}

    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override
    {
        StatementProgress(m_label).wait(finished, cancel);
    }

private:
    QString m_label;
};

} // namespace pelmora::widgets
