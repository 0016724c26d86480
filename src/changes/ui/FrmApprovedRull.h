#pragma once

#include "changes/ui/DecidingScreen.h"

namespace pelmora::changes::ui {

// The result change requests ("Assistant GM Approve"): waiting, approved and denied requests in
// three tabs, decided in bulk by their ticks or one at a time in frmagmappreve (double click).
class FrmApprovedRull : public DecidingScreen {
    Q_OBJECT
public:
    explicit FrmApprovedRull(shell::WindowContext& context);
    ~FrmApprovedRull() override;

protected:
    std::optional<db::Query> listQuery(const RequestSearch& search, int tab) override;
    bool mayDecide() const override;
    void cmd_approve_Click() override;
    void cmd_deny_Click() override;
    void openRow(int tab, int row) override;

private:
    // Decides the ticked requests of the list, one transaction each, then searches again.
    void decideTicked(DecisionTab tab, bool approve, const QString& note);
};

} // namespace pelmora::changes::ui
