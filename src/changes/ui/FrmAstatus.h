#pragma once

#include "changes/ui/RequestListScreen.h"

namespace pelmora::changes::ui {

// "Status of Change Request": the decided result and method requests (approved, denied, cancelled
// by the requester), read-only; a double click shows the request in its viewer.
class FrmAstatus : public RequestListScreen {
    Q_OBJECT
public:
    explicit FrmAstatus(shell::WindowContext& context);
    ~FrmAstatus() override;

protected:
    std::optional<db::Query> listQuery(const RequestSearch& search, int tab) override;
    void foundNothingAgain() override;
    void openRow(int tab, int row) override;
};

} // namespace pelmora::changes::ui
