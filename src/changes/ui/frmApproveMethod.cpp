/*
 * Lists method change requests for the stage that the current role works at, and decides the
 * ticked ones in bulk. The stage is fixed at construction and picks the columns and the query of
 * the three tabs. Both buttons lead into decideTicked(), which checks the right, the ticks, the
 * note and the user's confirmation in that order before it touches the database. Apart from a
 * missing right or a missing note, each of its ways out runs the search again, so the list is read
 * afresh.
 */
#include "changes/ui/frmApproveMethod.h"

#include "changes/ChangeRights.h"
#include "changes/RequestLists.h"
#include "changes/RequestRows.h"
#include "changes/ui/DecisionRun.h"
#include "changes/ui/Frmlmapprove.h"
#include "changes/ui/RequestColumns.h"
#include "changes/ui/RequestListModel.h"
#include "common/AppState.h"
#include "db/Query.h"
#include "shell/WindowRegistry.h"
#include "widgets/BusyCursor.h"
#include "widgets/ListViewSorter.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"

#include <QPlainTextEdit>
#include <QTreeView>

namespace pelmora::changes::ui {

namespace {

// The two roles are tested before the stage, so they keep their own captions; a role that matches
// none of the tests gets "xxxx".
QString captionOf(common::Role role)
{
    if (role == common::Role::LabManager)
        return QStringLiteral("Lab Manager Approve");
    if (role == common::Role::Receptionist)
        return QStringLiteral("Reception Approve");
    if (MethodStageOf(role) == MethodStage::FinalDecision)
        return QStringLiteral("Assistant GM Approve");
    return QStringLiteral("xxxx");
}

// A role without a stage borrows the lab manager's columns, so its tabs still have headings
// although listQuery() gives them no rows. When the tab has no status field, the column is passed
// as -1 in place of a real index.
RequestListModel* methodList(MethodStage stage, DecisionTab tab, bool reception)
{
    const MethodStage shown = stage == MethodStage::None ? MethodStage::LabManager : stage;
    const QString statusField = MethodStatusField(shown, tab, reception);
    return new RequestListModel(MethodRequestColumns(shown, tab, reception),
                                {.overdueThrough = 23,
                                 .statusColumn = statusField.isEmpty() ? -1 : kRequestStatusColumn,
                                 .statusField = statusField});
}

} // namespace

frmApproveMethod::frmApproveMethod(shell::WindowContext& context)
    : DecidingScreen(context), m_stage(MethodStageOf(context.state.CurrentRoleCode))
{
    const common::Role role = m_state.CurrentRoleCode;
    const bool reception = role == common::Role::Receptionist;
    setWindowTitle(captionOf(role));
    addDecisionTabs(methodList(m_stage, DecisionTab::Waiting, reception),
                    methodList(m_stage, DecisionTab::Approved, reception),
                    methodList(m_stage, DecisionTab::NotApproved, reception));
    // load() runs the first search, which calls the virtual listQuery(). It must therefore come
    // after the tabs are added and m_stage is set, and it belongs in this constructor: during a
    // base constructor the override here would not be reached yet.
    load();
    // The waiting list opens in the order of its first column.
    if (auto* sorter = widgets::ListViewSorter::of(list(0)))
        sorter->SortBy(0, Qt::AscendingOrder);
}

frmApproveMethod::~frmApproveMethod() = default;

std::optional<db::Query> frmApproveMethod::listQuery(const RequestSearch& search, int tab)
{
    // Returning nothing, not an empty query, is what makes the base screen leave the list and the
    // counts alone.
    if (m_stage == MethodStage::None) {
        widgets::tell(
            {QStringLiteral("แจ้งเตือน"), QStringLiteral("คุณไม่สามารถใช้งานรายการนี้ได้"), widgets::MessageKind::Information});
        return std::nullopt;
    }
    return RequestLists(m_state.db()).methodRequests(search, m_stage, DecisionTab(tab));
}

bool frmApproveMethod::mayDecide() const
{
    return ChangeRights::mayDecideMethods(m_state.CurrentRoleCode);
}

void frmApproveMethod::cmd_approve_Click()
{
    decideTicked(approveTab(), true);
}

void frmApproveMethod::cmd_deny_Click()
{
    decideTicked(denyTab(), false);
}

// Works on the ticks of the given tab's model. The right is checked again here, so a call that
// arrives without it ends before any message or search.
void frmApproveMethod::decideTicked(DecisionTab tab, bool approve)
{
    if (!mayDecide())
        return;
    RequestListModel* listModel = model(int(tab));
    if (listModel->checkedCount() == 0) {
        widgets::ask({QStringLiteral("Warning "), QStringLiteral("Please select item  "),
                      widgets::MessageKind::InformationQuestion});
        cmd_st_search_Click();
        return;
    }
    const common::Role role = m_state.CurrentRoleCode;
    const QString note = txtNote->toPlainText().trimmed();
    // A denial needs a note from the lab manager role and at the final stage; an approval goes
    // through without one. The note was trimmed above, so blanks alone count as no note. This way
    // out skips the search, which leaves the list as it is while the user types the reason.
    if (!approve && note.isEmpty() && (role == common::Role::LabManager || m_stage == MethodStage::FinalDecision)) {
        widgets::ShowWarning(role == common::Role::LabManager
                                 ? QStringLiteral("Please enter note on chang request before click OK ")
                                 : QStringLiteral("Please Enter Note On Chang Request Before Click OK "));
        txtNote->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString question = approve ? QStringLiteral("Are you sure you want to  approve change item ?    ")
                                     : QStringLiteral("Are you sure you want to  deny change item ?    ");
    if (!widgets::ask({QStringLiteral("Confirm"), question, widgets::MessageKind::InformationQuestion})) {
        cmd_st_search_Click();
        return;
    }
    // The run happens when the given tab is the one shown; otherwise control goes straight to the
    // note and the search below.
    if (tab == currentDecisionTab()) {
        MethodRequestDecisions decisions(m_state.db());
        DecisionRun run;
        {
            // The inner block ends the busy cursor's life before run.report(), so the report does
            // not appear under a wait cursor.
            const widgets::BusyCursor busy;
            // Rows are addressed by index, so the model must not be refilled inside the loop; the
            // search that refills it waits until the end.
            for (int row = 0; row < listModel->totalRows(); ++row) {
                if (!listModel->isChecked(row))
                    continue;
                const std::optional<MethodRequestRow> request =
                    MethodRequestRow::read([&](const QString& name) { return listModel->field(row, name); });
                // A ticked row that cannot be read as a request is passed over and does not enter
                // the run.
                if (!request)
                    continue;
                // Both statuses are those of the listed row, not a fresh read, so the decision
                // call receives the state that the user saw when ticking.
                const MethodRequestState listed{request->lmStatus, request->newStatus};
                run.decide(request->sampleNo, [&] {
                    return approve ? decisions.approve(request->requestId, listed, role, m_state.CurrentStaffId)
                                   : decisions.deny(request->requestId, listed, note, role, m_state.CurrentStaffId);
                });
            }
        }
        run.report();
    }
    // The note is emptied after a denial, so it does not carry over to the next one; an approval
    // leaves typed text in place.
    if (!approve)
        txtNote->clear();
    cmd_st_search_Click();
}

// A row that cannot be read opens nothing. The request is moved into the dialog, so the lambda can
// hand over a full request just once.
void frmApproveMethod::openRow(int tab, int row)
{
    std::optional<MethodRequestRow> request =
        MethodRequestRow::read([&](const QString& name) { return model(tab)->field(row, name); });
    if (request)
        showDialog([&] { return new Frmlmapprove(m_state, std::move(*request), this); });
}

} // namespace pelmora::changes::ui
