#pragma once

#include "changes/RequestRows.h"
#include "changes/ui/DecisionDialog.h"

class QLineEdit;

namespace pelmora::changes::ui {

// "Approval by Assistant GM": one result request, the line's values before the change beside the
// requested ones, approved or turned down alone (a turned-down one again, with a new note).
class frmagmappreve : public DecisionDialog {
    Q_OBJECT
public:
    frmagmappreve(common::AppState& state, ResultRequestRow request, QWidget* screen);

    const ResultRequestRow& request() const { return m_request; }

protected:
    bool decide() override;

private:
    const ResultRequestRow m_request;
};

} // namespace pelmora::changes::ui
