#pragma once

#include <QObject>
#include <functional>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::approval::ui {

class ResultTab;

// Approve and Rework of the team-leader or section-manager tab, on the ticked lines of its list.
// Every click asks its question before anything is written, checks the button rule and the user's
// tab again, writes in one transaction (ApprovalService), names the lines that another user changed
// meanwhile, and ends with the refresh of the whole screen and "Check All" cleared.
//
//     new ResultTabActions(*teamLeaderTab, state, [this] { RefreshScreen(); });
class ResultTabActions : public QObject {
    Q_OBJECT
public:
    ResultTabActions(ResultTab& tab, common::AppState& state, std::function<void()> refreshScreen);

    void cmd_approve_Click();
    void cmd_rework_Click();

private:
    bool mayAct(bool approve) const;
    bool anyLineTicked() const;
    void finish();

    ResultTab& m_tab;
    common::AppState& m_state;
    std::function<void()> m_refreshScreen;
};

} // namespace pelmora::approval::ui
