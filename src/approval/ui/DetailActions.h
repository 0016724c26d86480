#pragma once

#include <QObject>
#include <vector>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::approval {
struct ApprovalTarget;
}

namespace pelmora::approval::ui {

class frmitemreworks;

// Approve, Rework and Cancel of the approval detail window, on the ticked lines of its list. Every
// click asks the button rule of the last search again, asks its question before anything is
// written, writes in one transaction (DetailApprovalService), names the lines that another user
// changed meanwhile, lists the lines again and tells the approval screen (DialogAccepted).
class DetailActions : public QObject {
    Q_OBJECT
public:
    DetailActions(frmitemreworks& window, common::AppState& state);

    void cmd_lab_approve_Click();
    void cmd_lab_rework_Click();
    void cmd_lab_cancel_Click();

private:
    // Unticks the ticked "Result Entered" lines of a team and says how many there were.
    void refuseTeamLines();
    std::vector<ApprovalTarget> tickedLines() const;
    // Runs the write under the window's error boundary and names the lines changed meanwhile.
    template <typename Write>
    bool write(Write&& write);
    // The detail window's search again after a write, quiet when nothing is left.
    void searchAgain();
    // "Please select items  " when nothing is ticked (the question whose answer is not read).
    bool anyTickedOrAsk() const;

    frmitemreworks& m_window;
    common::AppState& m_state;
};

} // namespace pelmora::approval::ui
