#pragma once

#include "changes/ChangeLine.h"

#include <QString>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::changes::ui {

// The waiting request that a request dialog shows and may cancel.
struct WaitingRequest {
    RequestKind kind = RequestKind::Result;
    qint64 id = 0;
    qint64 requestedBy = 0;
    QString sampleNo;
};

// "Cancel Request" of the request dialogs: asks "Are you sure you want to cancel this request ?    "
// and on Yes cancels the request, when the user is still its requester or SystemSupport and the request
// still waits ("... already changed by another user, please search again" otherwise).
void CancelWaitingRequest(common::AppState& state, const WaitingRequest& request, const QString& errorTitle);

} // namespace pelmora::changes::ui
