/*
 * Carries out decisions one request at a time and gathers the sample numbers that failed, so that
 * a run over many ticked rows ends in at most two summary messages. Call decide() for each
 * request, then report() once.
 */
#include "changes/ui/DecisionRun.h"

#include "widgets/MessageBoxes.h"
#include "widgets/RunAction.h"

namespace pelmora::changes::ui {

void DecisionRun::decide(const QString& sampleNo, const std::function<DecisionOutcome()>& decision)
{
    widgets::RunAction(QStringLiteral("Error!"), [&] {
        switch (decision()) {
        case DecisionOutcome::ChangedByOthers:
            m_changed.append(sampleNo);
            break;
        case DecisionOutcome::ReversalRefused:
            m_refused.append(sampleNo);
            break;
        // Warned about at once and not collected, so report() does not mention it again.
        case DecisionOutcome::Blocked:
            WarnDecidedByAssistantGm();
            break;
        case DecisionOutcome::Decided:
        case DecisionOutcome::NotAllowed:
            break;
        }
    });
}

// Both messages can appear, one after the other; a run without such failures shows none.
void DecisionRun::report() const
{
    if (!m_changed.isEmpty())
        widgets::WarnChangedByOthers(m_changed);
    if (!m_refused.isEmpty())
        widgets::ShowWarning(m_refused.join(QStringLiteral(", "))
                             + QStringLiteral(" can not be changed back: the line was changed after this decision "));
}

void WarnDecidedByAssistantGm()
{
    widgets::ShowWarning(QStringLiteral("You can't edit .Because Assistant GM approved ready "));
}

} // namespace pelmora::changes::ui
