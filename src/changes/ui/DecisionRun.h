#pragma once

#include "changes/RequestDecisions.h"

#include <QStringList>
#include <functional>

namespace pelmora::changes::ui {

// A run of decisions over ticked requests, one transaction each: a request that fails is rolled
// back and shown under "Error!" and the run goes on; afterwards the requests that others changed
// meanwhile and those that could not be changed back are named, by their sample IDs.
class DecisionRun {
public:
    void decide(const QString& sampleNo, const std::function<DecisionOutcome()>& decision);
    void report() const;

private:
    QStringList m_changed;
    QStringList m_refused;
};

// The message of the lab manager's denial that the final decision came before.
void WarnDecidedByAssistantGm();

} // namespace pelmora::changes::ui
