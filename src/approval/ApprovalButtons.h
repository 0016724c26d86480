#pragma once

#include "approval/ApprovalRights.h"
#include "approval/ApprovalTabs.h"

#include <QString>
#include <array>

// Which action buttons of a role tab are enabled for the status that the tab lists. After every
// search the screen applies the rule to the states its buttons show; every handler that writes
// asks the same states again before it changes anything:
//
//     m_buttons = ApplyApprovalButtonRule(m_buttons, {ApprovalTab::TeamLeader, "RE", statusTab, role});
//     ... in the handler:
//     if (!MayPress(m_buttons, ApprovalButton::TlApprove, ApprovalActorOf(state))) return;
namespace pelmora::approval {

enum class ApprovalButton {
    TlApprove,  // cmd_tl_approve
    TlRework,   // cmd_tl_rework
    SmApprove,  // cmd_sm_approve
    SmRework,   // cmd_sm_rework
    SmMrl,      // cmd_sm_mrl, the MRL caution report
    LabApprove, // cmd_lab_approve
    LabCancel,  // cmd_lab_cancel
    LabDetail,  // Command4, the approval detail window
    JpApprove,  // cmd_jp_app
    JpCancel,   // cmd_jp_cancel
};
inline constexpr int kApprovalButtonCount = 10;

// What the rule looks at: the role tab, the status code its list was filled with, the status tab
// it shows and the user's role.
struct ApprovalButtonQuery {
    ApprovalTab tab = ApprovalTab::TeamLeader;
    QString statusCode;
    int statusTab = 0;
    common::Role role;
};

// The enabled state of every button of the screen. The screen opens with every button enabled
// except the MRL report.
class ApprovalButtonStates {
public:
    ApprovalButtonStates();

    bool isEnabled(ApprovalButton button) const { return m_enabled[index(button)]; }
    void setEnabled(ApprovalButton button, bool enabled) { m_enabled[index(button)] = enabled; }

    bool operator==(const ApprovalButtonStates&) const = default;

private:
    static std::size_t index(ApprovalButton button) { return std::size_t(button); }
    std::array<bool, kApprovalButtonCount> m_enabled;
};

// The states after a search: the first row of the tab whose codes hold the status code sets every
// button of the tab on or off. A code that no row of the tab names changes nothing, and buttons of
// the other tabs never change.
//
//   team leader  RE, RM: Approve, Rework on, both off on the status tab "File Waiting";
//                RR: Approve on, Rework off; AR: Approve off, Rework on; P, C, A, FA, SE, E: both off
//   section      SE: Approve on, Rework and MRL off; P, RE, RM, RR: all off;
//                C, A, FA, E: MRL on, Approve and Rework off; AR: Approve and Rework on, MRL off
//   lab          SE: Approve, Cancel, Detail on (Approve and Cancel off for a role that the approval
//                rights deny JobAssignment: AssistantGeneralManager);
//                FA, WF, P, A, F: Cancel and Detail on, Approve off; C, CA, E: Detail on, Approve and Cancel off
//   japan        SE, CA, C, E: Cancel and Approve off; A, FA, P: Cancel on, Approve off
ApprovalButtonStates ApplyApprovalButtonRule(ApprovalButtonStates states, const ApprovalButtonQuery& query);

// The role tab a button belongs to.
ApprovalTab TabOf(ApprovalButton button);

// A handler may act: its button is enabled and the user sees the button's role tab.
bool MayPress(const ApprovalButtonStates& states, ApprovalButton button, const ApprovalActor& user);

} // namespace pelmora::approval
