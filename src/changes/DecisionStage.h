#pragma once

#include "common/Roles.h"

#include <QString>
#include <optional>

namespace pelmora::changes {

// The tabs of the two deciding screens, in their order.
enum class DecisionTab { Waiting, Approved, NotApproved };

// Who decides a method request: the lab manager first (LabManager; Receptionist sees the lab manager's lists
// and decides nothing), then the final decider (AssistantGeneralManager, SystemSupport).
enum class MethodStage { None, LabManager, FinalDecision };

MethodStage MethodStageOf(common::Role role);

// The state of a method request: lm_status and new_status (empty while NULL).
struct MethodRequestState {
    QString lmStatus;
    QString newStatus;
    bool operator==(const MethodRequestState&) const = default;
};

// The state that the rows of a stage's tab are in (what the tab lists, and what a decision taken
// there expects to find); nothing for MethodStage::None.
std::optional<MethodRequestState> MethodTabState(MethodStage stage, DecisionTab tab);

// The new_status that the result screen's tab lists: 'WA', 'A' or 'NA'.
QString ResultTabStatus(DecisionTab tab);

} // namespace pelmora::changes
