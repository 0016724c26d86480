#pragma once

#include "changes/RequestRows.h"
#include "changes/ui/DecisionDialog.h"

namespace pelmora::changes::ui {

// One method request decided alone, at the stage of the user's role: "Approval by Lab Manager"
// (LabManager) or "Approval by Assistant GM" (AssistantGeneralManager, SystemSupport); any other role sees "xxx", no
// option chosen, and OK writes nothing.
class Frmlmapprove : public DecisionDialog {
    Q_OBJECT
public:
    Frmlmapprove(common::AppState& state, MethodRequestRow request, QWidget* screen);

    const MethodRequestRow& request() const { return m_request; }

protected:
    bool decide() override;

private:
    const MethodRequestRow m_request;
};

} // namespace pelmora::changes::ui
