#pragma once

#include "changes/ui/DecidingScreen.h"

namespace pelmora::changes::ui {

// The method change requests of the user's stage: the lab manager's (LabManager; Receptionist sees them and
// decides nothing) or the final decider's (AssistantGeneralManager, SystemSupport), waiting, approved and denied in
// three tabs, decided in bulk by their ticks or one at a time in Frmlmapprove (double click). A role without a stage is
// told so at every search and sees no rows.
class frmApproveMethod : public DecidingScreen {
    Q_OBJECT
public:
    explicit frmApproveMethod(shell::WindowContext& context);
    ~frmApproveMethod() override;

protected:
    std::optional<db::Query> listQuery(const RequestSearch& search, int tab) override;
    bool mayDecide() const override;
    void cmd_approve_Click() override;
    void cmd_deny_Click() override;
    void openRow(int tab, int row) override;

private:
    void decideTicked(DecisionTab tab, bool approve);

    MethodStage m_stage;
};

} // namespace pelmora::changes::ui
