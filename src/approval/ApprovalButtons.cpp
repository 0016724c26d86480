/*
 * Decides which approval buttons are enabled from a fixed table of tab, status codes and buttons.
 * ApplyApprovalButtonRule takes the current states, changes those named by the matching row and
 * returns the result, so states carry over from one search to the next. MayPress then combines a
 * button's state with the user's right to see its tab.
 */
#include "approval/ApprovalButtons.h"

#include "approval/ApprovalRights.h"
#include "workflow/StatusCodes.h"

#include <QStringList>

namespace pelmora::approval {

namespace {

using enum ApprovalButton;

struct ButtonRow {
    ApprovalTab tab;
    QStringList codes;
    QList<ApprovalButton> on;
    QList<ApprovalButton> off;
};

const QList<ButtonRow>& rows()
{
    // Built once on first use. Within a tab no status code stands in two rows, so row order does
    // not affect the result.
    static const QList<ButtonRow> table = {
        {ApprovalTab::TeamLeader, {"RE", "RM"}, {TlApprove, TlRework}, {}},
        {ApprovalTab::TeamLeader, {"P", "C", "A", "FA", "SE", "E"}, {}, {TlApprove, TlRework}},
        {ApprovalTab::TeamLeader, {"RR"}, {TlApprove}, {TlRework}},
        {ApprovalTab::TeamLeader, {"AR"}, {TlRework}, {TlApprove}},
        {ApprovalTab::Section, {"SE"}, {SmApprove}, {SmRework, SmMrl}},
        {ApprovalTab::Section, {"P", "RE", "RM", "RR"}, {}, {SmApprove, SmRework, SmMrl}},
        {ApprovalTab::Section, {"C", "A", "FA", "E"}, {SmMrl}, {SmApprove, SmRework}},
        {ApprovalTab::Section, {"AR"}, {SmApprove, SmRework}, {SmMrl}},
        {ApprovalTab::Lab, {"SE"}, {LabApprove, LabCancel, LabDetail}, {}},
        // The Finished list ("F") as the neighbouring lists: Approve off, Cancel on.
        {ApprovalTab::Lab, {"FA", "WF", "P", "A", "F"}, {LabCancel, LabDetail}, {LabApprove}},
        {ApprovalTab::Lab, {"C", "CA", "E"}, {LabDetail}, {LabApprove, LabCancel}},
        {ApprovalTab::Japan, {"SE", "CA", "C", "E"}, {}, {JpCancel, JpApprove}},
        {ApprovalTab::Japan, {"A", "FA", "P"}, {JpCancel}, {JpApprove}},
    };
    return table;
}

} // namespace

ApprovalButtonStates::ApprovalButtonStates()
{
    // The array has no initial values of its own, so it is filled before the one exception is set.
    m_enabled.fill(true);
    setEnabled(SmMrl, false);
}

ApprovalButtonStates ApplyApprovalButtonRule(ApprovalButtonStates states, const ApprovalButtonQuery& query)
{
    for (const ButtonRow& row : rows()) {
        // For Section with "AR" the earlier Section rows are passed over, and the matching one
        // turns Approve and Rework on and MRL off.
        if (row.tab != query.tab || !row.codes.contains(query.statusCode))
            continue;
        for (ApprovalButton button : row.on)
            states.setEnabled(button, true);
        for (ApprovalButton button : row.off)
            states.setEnabled(button, false);
        // Runs after the row has switched the buttons on, and overrides it. Testing the row for
        // "RE" covers "RM" too, as they share that row.
        if (query.tab == ApprovalTab::TeamLeader && row.codes.contains(QStringLiteral("RE"))
            && query.statusTab == kFileWaitingTab) {
            states.setEnabled(TlApprove, false);
            states.setEnabled(TlRework, false);
        }
        // Detail keeps the state that the row gave it.
        if (query.tab == ApprovalTab::Lab && query.statusCode == workflow::status::SampleEntered
            && ApprovalRights().denies(query.role, ApprovalAction::JobAssignment)) {
            states.setEnabled(LabApprove, false);
            states.setEnabled(LabCancel, false);
        }
        break;
    }
    return states;
}

ApprovalTab TabOf(ApprovalButton button)
{
    switch (button) {
    case TlApprove:
    case TlRework:
        return ApprovalTab::TeamLeader;
    case SmApprove:
    case SmRework:
    case SmMrl:
        return ApprovalTab::Section;
    case LabApprove:
    case LabCancel:
    case LabDetail:
        return ApprovalTab::Lab;
    case JpApprove:
    case JpCancel:
        return ApprovalTab::Japan;
    }
    // Reached only by a value outside the enumerators.
    return ApprovalTab::Japan;
}

// Enabled alone is not enough: buttons of other tabs start enabled and a search leaves them as
// they are.
bool MayPress(const ApprovalButtonStates& states, ApprovalButton button, const ApprovalActor& user)
{
    return states.isEnabled(button) && SeesRoleTab(TabOf(button), user);
}

} // namespace pelmora::approval
