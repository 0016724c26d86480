#pragma once

#include "db/CancellableStatements.h"
#include "widgets/BusyCursor.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;

namespace pelmora::reporting {
class ReportLayout;
}

namespace pelmora::shell {

// How a print is waited for from the click until its report can be shown: the hourglass at once,
// and within half a second an application-modal dialog "Preparing <report>..." whose Cancel stops
// what runs. The statements that make the print's request (the counts of its formula fields) run
// under it as cancellable statements (db::CancellableStatements), then the layout of the report.
// The wait ends with close(), before the report or a message about it is shown: the viewer, its
// print dialog and a message answer under the arrow.
class ReportProgress : public db::StatementWait {
public:
    static constexpr int kDialogAfterMs = 400;

    explicit ReportProgress(QString reportName);
    ~ReportProgress() override;

    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override;
    // Waits until the layout has made its first page (whole: its last page) or has ended; Cancel
    // stops it, and the wait goes on until it has stopped.
    void waitFor(reporting::ReportLayout& layout, bool whole);
    // Ends the wait: takes the dialog and the hourglass away (before the report or a message is
    // shown). The progress waits no more after it.
    void close();

private:
    void waitUntil(const std::function<bool()>& finished, std::function<void()> cancel,
                   const std::function<void()>& update = {});

    QString m_text;
    QElapsedTimer m_clock;
    widgets::BusyCursor m_busy;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace pelmora::shell
