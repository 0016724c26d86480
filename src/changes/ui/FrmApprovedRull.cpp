/*
 * Shows the result change requests on three tabs and decides the ticked ones in bulk. listQuery()
 * supplies the rows of a tab, and mayDecide() takes the right to decide from the current role.
 * Both buttons end in decideTicked(), which checks the right, the ticks and the note, asks for
 * confirmation, passes the requests through a DecisionRun and searches again. openRow() hands a
 * single request to frmagmappreve instead.
 */
#include "changes/ui/FrmApprovedRull.h"

#include "changes/ChangeRights.h"
#include "changes/RequestLists.h"
#include "changes/RequestRows.h"
#include "changes/ui/DecisionRun.h"
#include "changes/ui/RequestColumns.h"
#include "changes/ui/RequestListModel.h"
#include "changes/ui/frmagmappreve.h"
#include "common/AppState.h"
#include "db/Query.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"

#include <QPlainTextEdit>

namespace pelmora::changes::ui {

namespace {

RequestListModel* resultList(DecisionTab tab)
{
    return new RequestListModel(
        ResultRequestColumns(tab),
        {.overdueThrough = 23, .statusColumn = kResultNewStatusColumn, .statusField = QStringLiteral("new_status")});
}

} // namespace

FrmApprovedRull::FrmApprovedRull(shell::WindowContext& context) : DecidingScreen(context)
{
    setWindowTitle(QStringLiteral("Assistant GM Approve"));
    // The place of a list here is its tab number, which listQuery() casts straight to DecisionTab,
    // so this order has to match the enum. The lists must be in place before load().
    addDecisionTabs(resultList(DecisionTab::Waiting), resultList(DecisionTab::Approved),
                    resultList(DecisionTab::NotApproved));
    load();
}

FrmApprovedRull::~FrmApprovedRull() = default;

std::optional<db::Query> FrmApprovedRull::listQuery(const RequestSearch& search, int tab)
{
    return RequestLists(m_state.db()).resultRequests(search, DecisionTab(tab));
}

bool FrmApprovedRull::mayDecide() const
{
    return ChangeRights::mayDecideResults(m_state.CurrentRoleCode);
}

void FrmApprovedRull::cmd_approve_Click()
{
    decideTicked(approveTab(), true, QString());
}

void FrmApprovedRull::cmd_deny_Click()
{
    decideTicked(denyTab(), false, txtNote->toPlainText());
}

void FrmApprovedRull::decideTicked(DecisionTab tab, bool approve, const QString& note)
{
    if (!mayDecide())
        return;
    RequestListModel* listModel = model(int(tab));
    if (listModel->checkedCount() == 0) {
        widgets::ask({QStringLiteral("Warning "), QStringLiteral("Please select item  "),
                      widgets::MessageKind::InformationQuestion});
        return;
    }
    // A denial needs a reason, and a note of blanks alone counts as empty. The note itself is
    // passed on untrimmed. An approval carries an empty note and skips this check.
    if (!approve && note.trimmed().isEmpty()) {
        widgets::ShowWarning(QStringLiteral("Please enter note on change request before click deny "));
        txtNote->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString question = approve ? QStringLiteral("Are you sure you want to  approve change item ?    ")
                                     : QStringLiteral("Are you sure you want to  deny change item ?    ");
    if (!widgets::ask({QStringLiteral("Confirm"), question, widgets::MessageKind::InformationQuestion}))
        return;
    // If another tab is on show, nothing is decided and the code goes on to the new search.
    if (tab == currentDecisionTab()) {
        ResultRequestDecisions decisions(m_state.db());
        DecisionRun run;
        {
            // This block ends before report(), so the busy cursor is gone when the report is
            // shown.
            const widgets::BusyCursor busy;
            for (int row = 0; row < listModel->totalRows(); ++row) {
                if (!listModel->isChecked(row))
                    continue;
                const std::optional<ResultRequestRow> request =
                    ResultRequestRow::read([&](const QString& name) { return listModel->field(row, name); });
                // A ticked row that cannot be read as a request is passed over without a decision.
                if (!request)
                    continue;
                // With rows 0, 2 and 5 ticked and row 2 failing, rows 0 and 5 are still decided.
                run.decide(request->sampleNo, [&] {
                    return approve ? decisions.approve(request->requestId, request->newStatus, m_state.CurrentRoleCode,
                                                       m_state.CurrentStaffId)
                                   : decisions.deny(request->requestId, request->newStatus, note,
                                                    m_state.CurrentRoleCode, m_state.CurrentStaffId);
                });
            }
        }
        run.report();
    }
    if (!approve)
        txtNote->clear();
    cmd_st_search_Click();
}

void FrmApprovedRull::openRow(int tab, int row)
{
    std::optional<ResultRequestRow> request =
        ResultRequestRow::read([&](const QString& name) { return model(tab)->field(row, name); });
    // The dialog takes the request over by move, so the local one must not be used after this.
    if (request)
        showDialog([&] { return new frmagmappreve(m_state, std::move(*request), this); });
}

} // namespace pelmora::changes::ui
