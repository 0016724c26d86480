#pragma once

#include "changes/DecisionStage.h"
#include "widgets/QueryTableModel.h"

namespace pelmora::changes::ui {

// The columns of the request lists, in the order that the screens' users know (hidden columns
// keep the request's values beside the shown ones).

// FrmApprovedRull: 46 columns; column 43 "new_status" hidden on the waiting list, "New Status"
// shown on the other two.
QList<widgets::QueryColumn> ResultRequestColumns(DecisionTab tab);
// frmApproveMethod: 47 columns (49 on "Not Approved"); column 19 shows the stage's own state
// (MethodStatusField), and nothing on reception's decided tabs.
QList<widgets::QueryColumn> MethodRequestColumns(MethodStage stage, DecisionTab tab, bool reception);
QString MethodStatusField(MethodStage stage, DecisionTab tab, bool reception); // empty: none
// FrmAstatus: 46 columns of decided result requests, 48 of decided method requests.
QList<widgets::QueryColumn> DecidedResultColumns();
QList<widgets::QueryColumn> DecidedMethodColumns();

// The status columns of the lists above.
inline constexpr int kRequestStatusColumn = 19;
inline constexpr int kResultNewStatusColumn = 43;
inline constexpr int kDecidedMethodStatusColumn = 46;

} // namespace pelmora::changes::ui
