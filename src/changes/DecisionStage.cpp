/*
 * Turns a role into its deciding stage, and a tab into the status codes of the requests listed
 * under it. The functions keep no state, and a stage without lists yields no value instead of an
 * empty state.
 */
#include "changes/DecisionStage.h"

namespace pelmora::changes {

MethodStage MethodStageOf(common::Role role)
{
    if (role == common::Role::LabManager || role == common::Role::Receptionist)
        return MethodStage::LabManager;
    if (role == common::Role::AssistantGeneralManager || role == common::Role::SystemSupport)
        return MethodStage::FinalDecision;
    return MethodStage::None;
}

std::optional<MethodRequestState> MethodTabState(MethodStage stage, DecisionTab tab)
{
    const QString waiting = QStringLiteral("WA");
    const QString approved = QStringLiteral("A");
    const QString denied = QStringLiteral("NA");
    switch (stage) {
    case MethodStage::LabManager:
        switch (tab) {
        case DecisionTab::Waiting:
            return MethodRequestState{waiting, QString()};
        case DecisionTab::Approved:
            // The lab manager's Approved state is also the final decider's Waiting state: 'A' with
            // 'WA'. A request therefore leaves this tab once the final decision replaces 'WA'.
            return MethodRequestState{approved, waiting};
        case DecisionTab::NotApproved:
            return MethodRequestState{denied, QString()};
        }
        break;
    case MethodStage::FinalDecision:
        switch (tab) {
        case DecisionTab::Waiting:
            return MethodRequestState{approved, waiting};
        case DecisionTab::Approved:
            return MethodRequestState{approved, approved};
        case DecisionTab::NotApproved:
            return MethodRequestState{approved, denied};
        }
        break;
    case MethodStage::None:
        break;
    }
    return std::nullopt;
}

QString ResultTabStatus(DecisionTab tab)
{
    switch (tab) {
    case DecisionTab::Waiting:
        return QStringLiteral("WA");
    case DecisionTab::Approved:
        return QStringLiteral("A");
    case DecisionTab::NotApproved:
        return QStringLiteral("NA");
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return {};
}

} // namespace pelmora::changes
