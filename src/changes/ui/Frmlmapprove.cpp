/*
 * Shows one method request with its old and new method and carries the user's approval or denial
 * to the database. The constructor and decide() each work out the stage from the current role: the
 * first to set the title and the option chosen at the start, the second to see whether anything
 * may be written. The row is a fixed copy, and its listed statuses go along with the decision.
 */
#include "changes/ui/Frmlmapprove.h"

#include "changes/ChangeLookups.h"
#include "changes/RequestDecisions.h"
#include "changes/ui/DecisionRun.h"
#include "changes/ui/RequestFormParts.h"
#include "common/AppState.h"
#include "widgets/ProgramFont.h"
#include "widgets/RunAction.h"
#include "workflow/StatusCodes.h"

#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace pelmora::changes::ui {

Frmlmapprove::Frmlmapprove(common::AppState& state, MethodRequestRow request, QWidget* screen)
    : DecisionDialog(state, screen), m_request(std::move(request))
{
    setObjectName(QStringLiteral("Frmlmapprove"));
    const common::Role role = m_state.CurrentRoleCode;
    const bool labManager = role == common::Role::LabManager;
    const bool finalDecider = MethodStageOf(role) == MethodStage::FinalDecision;
    setWindowTitle(labManager     ? QStringLiteral("Approval by Lab Manager")
                   : finalDecider ? QStringLiteral("Approval by Assistant GM")
                                  : QStringLiteral("xxx"));
    lblwarning->setVisible(!labManager);
    const QFont notes = widgets::boldFormFont();
    txtremark->setFont(notes);
    txtnotapp->setFont(notes);

    const MethodRequestRow& r = m_request;
    lbl_result_sampleid->setText(r.sampleNo);
    lbl_result_item->setText(r.itemName);
    QLabel* oldMethod = valueLabel("lblold_method", kCurrentValueColour);
    QLabel* newMethod = valueLabel("lblnew_method", kNewValueColour);
    m_values->addRow(QStringLiteral("Method :"), oldMethod);
    m_values->addRow(QStringLiteral("Edited Method :"), newMethod);
    // The labels are filled inside the action, so they stay empty if the lookup fails. A missing
    // id, or an id without a name, also gives an empty text.
    widgets::RunAction(QStringLiteral("Error!"), [&] {
        ChangeLookups lookups(m_state.db());
        const auto method = [&](const std::optional<qint64>& id) {
            return id ? lookups.methodByName(*id).value_or(QString()) : QString();
        };
        oldMethod->setText(method(r.oldMethodId));
        newMethod->setText(method(r.newMethodId));
    });
    txtremark->setPlainText(r.staffNote);
    // Each stage starts from its own status: the lab manager's from lmStatus, the final one from
    // newStatus. A request already marked NotApproved opens with denial chosen, any other status
    // with approval.
    if (labManager)
        preselect(r.lmStatus != workflow::status::NotApproved, r.agmNote);
    else if (finalDecider)
        preselect(r.newStatus != workflow::status::NotApproved, r.agmNote);
    else
        preselect(std::nullopt, QString());
}

// Returns true when the dialog has done its work and false when a note is missing or the decision
// did not go through.
bool Frmlmapprove::decide()
{
    const common::Role role = m_state.CurrentRoleCode;
    const bool labManager = role == common::Role::LabManager;
    const bool finalDecider = MethodStageOf(role) == MethodStage::FinalDecision;
    if (!labManager && !finalDecider)
        return true; // writes nothing
    const bool approve = Option1->isChecked();
    QString reason;
    // Only a denial needs a reason; without one, nothing is written.
    if (!approve) {
        const std::optional<QString> given =
            note(labManager ? QStringLiteral("Please enter note on chang request before click OK ")
                            : QStringLiteral("Please Enter Note On Chang Request Before Click OK "));
        if (!given)
            return false;
        reason = *given;
    }
    // The statuses as the user saw them in the list, not read afresh, so that the decision is made
    // against that state.
    const MethodRequestState listed{m_request.lmStatus, m_request.newStatus};
    MethodRequestDecisions decisions(m_state.db());
    DecisionRun run;
    DecisionOutcome outcome = DecisionOutcome::ChangedByOthers;
    // Cleared only after approve or deny has returned, so a call that breaks off part way is not
    // taken for a decision.
    bool failed = true;
    run.decide(m_request.sampleNo, [&] {
        outcome = approve ? decisions.approve(m_request.requestId, listed, role, m_state.CurrentStaffId)
                          : decisions.deny(m_request.requestId, listed, reason, role, m_state.CurrentStaffId);
        failed = false;
        return outcome;
    });
    run.report();
    // The lab manager's denial that came after the final decision ends as accepted, as a decision does.
    return !failed && (outcome == DecisionOutcome::Decided || outcome == DecisionOutcome::Blocked);
}

} // namespace pelmora::changes::ui
