#pragma once

#include "approval/ApprovalButtons.h"

#include <QWidget>

class QTabWidget;
class QToolButton;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::approval::ui {

class JobTab;
class ResultTab;

// "Approval": the screen on which team leaders and section managers approve results and the lab
// manager and the final approver approve jobs. One role tab each (TabApproved); the tabs a user
// sees follow his flags: team leader, section manager, lab manager (the lab tab), final approver
// (the lab and final tabs), and every tab for the role SystemSupport. The tabs a user sees are searched at
// once, with the status each starts on.
//
// Parts, each in its own file: the tabs of lines (ResultTab, with ResultFilterPanel and
// ApprovalLinesModel) and the tabs of jobs (JobTab). The buttons of every tab follow one rule
// (ApplyApprovalButtonRule) whose states the screen keeps for the handlers to ask again.
class frmApprove : public QWidget {
    Q_OBJECT
public:
    explicit frmApprove(shell::WindowContext& context);

    // The refresh of the screen after an approval, rework or cancellation: the searches of the
    // team-leader, section-manager, lab and final tabs, in this order (the tabs the user sees).
    void RefreshScreen();

    ResultTab* teamLeaderTab() const { return m_teamLeader; }
    ResultTab* sectionTab() const { return m_section; }
    JobTab* labTab() const { return m_lab; }
    JobTab* japanTab() const { return m_japan; }

    QTabWidget* TabApproved;
    QToolButton* Image3;

protected:
    // Closing the screen also closes the approval detail window opened from it.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void Form_Load();
    void showRoleTabs();
    // "Detail" of the lab and final tabs: the approval detail window beside the screen (the one
    // window, brought forward when open), which takes nothing from the tab's list.
    void cmd_detail_Click();

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    ApprovalButtonStates m_buttons;
    ResultTab* m_teamLeader;
    ResultTab* m_section;
    JobTab* m_lab;
    JobTab* m_japan;
};

} // namespace pelmora::approval::ui
