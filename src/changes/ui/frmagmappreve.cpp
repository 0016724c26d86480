/*
 * Lets the user approve or deny a single result request in a dialog that shows the old and the
 * requested values side by side. The constructor takes over the request and fills the form from it
 * once, so later changes in the database do not show here. decide() reads the chosen option, asks
 * for a note when denying, and sends the decision through a DecisionRun. Its return value tells
 * whether the decision has been dealt with or the request is still open to another try.
 */
#include "changes/ui/frmagmappreve.h"

#include "changes/RequestDecisions.h"
#include "changes/ui/DecisionRun.h"
#include "changes/ui/RequestFormParts.h"
#include "common/AppState.h"
#include "common/DateTexts.h"
#include "shell/FormNames.h"
#include "workflow/StatusCodes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace pelmora::changes::ui {

namespace {

QLabel* shown(const char* name, const QColor& colour, const QString& text)
{
    QLabel* label = valueLabel(name, colour);
    label->setText(text);
    return label;
}

// A missing date becomes an empty text, for the line's dates and the requested one alike.
QString dateText(const std::optional<QDate>& date)
{
    return date ? common::ScreenDate(*date) : QString();
}

} // namespace

frmagmappreve::frmagmappreve(common::AppState& state, ResultRequestRow request, QWidget* screen)
    : DecisionDialog(state, screen), m_request(std::move(request))
{
    setWindowTitle(QStringLiteral("Approval by Assistant GM"));
    setObjectName(shell::forms::frmagmappreve);
    // The fields are read from the member because the constructor's parameter has already been
    // moved from.
    const ResultRequestRow& r = m_request;
    lbl_result_sampleid->setText(r.sampleNo);
    lbl_result_item->setText(r.itemName);
    auto* uValue = new QLineEdit(r.uValue);
    uValue->setObjectName(QStringLiteral("lblUvalue"));
    uValue->setEnabled(false);
    uValue->setAlignment(Qt::AlignRight);
    auto* remark = new QPlainTextEdit(r.lineRemarks);
    remark->setObjectName(QStringLiteral("txt_item_remark"));
    remark->setEnabled(false);
    remark->setMaximumHeight(50);

    // Builds one form row from two fields of equal stretch, so the old and the requested value
    // line up from row to row.
    const auto pair = [this](const QString& before, QWidget* now, const QString& edited, QWidget* next) {
        auto* row = new QHBoxLayout;
        row->addWidget(now, 1);
        row->addWidget(new QLabel(edited));
        row->addWidget(next, 1);
        m_values->addRow(before, row);
    };
    pair(QStringLiteral("Result :"), shown("lblresult", kCurrentValueColour, r.oldResult),
         QStringLiteral("Edited Result :"), shown("lblnewresult", kNewValueColour, r.newResult));
    pair(QStringLiteral("Unit :"), shown("lblunit", kCurrentValueColour, r.oldUnit), QStringLiteral("Edited Unit :"),
         shown("lblnewunit", kNewValueColour, r.newUnit));
    pair(QStringLiteral("LOD :"), shown("lbllod", kCurrentValueColour, r.oldLod), QStringLiteral("Edited LOD :"),
         shown("lblnewlod", kNewValueColour, r.newLod));
    pair(QStringLiteral("LOQ :"), shown("lblloq", kCurrentValueColour, r.oldLoq), QStringLiteral("Edited LOQ :"),
         shown("lblnewloq", kNewValueColour, r.newLoq));
    pair(QStringLiteral("Commence Date :"), shown("lblcomdate", kCurrentValueColour, dateText(r.lineCommenceDate)),
         QStringLiteral("Edited Com. :"), shown("lblnewcomdate", kNewValueColour, dateText(r.newCommenceDate)));
    pair(QStringLiteral("Result Date :"), shown("lblresultdate", kCurrentValueColour, dateText(r.lineResultDate)),
         QStringLiteral("U Value :"), uValue);
    m_values->addRow(QStringLiteral("Remark :"), remark);

    txtremark->setPlainText(r.staffNote);
    // The first argument is false just for a request that was already turned down; its earlier
    // note is passed along with it.
    preselect(r.newStatus != workflow::status::NotApproved, r.agmNote);
}

bool frmagmappreve::decide()
{
    const bool approve = Option1->isChecked();
    QString reason;
    if (!approve) {
        // Without a note nothing is sent: the function returns before a decision object or a run
        // exists.
        const std::optional<QString> given =
            note(QStringLiteral("Please Enter Note On Change Request Before Click OK "));
        if (!given)
            return false;
        reason = *given;
    }
    ResultRequestDecisions decisions(m_state.db());
    DecisionRun run;
    // These starting values describe a decision that did not happen. Should the call inside the
    // lambda throw, failed stays true and the result below is false, whatever outcome holds.
    DecisionOutcome outcome = DecisionOutcome::ChangedByOthers;
    bool failed = true;
    // The state that the request had when the dialog was filled goes with the id, so the decision
    // is made against what the user saw.
    run.decide(m_request.sampleNo, [&] {
        outcome = approve ? decisions.approve(m_request.requestId, m_request.newStatus, m_state.CurrentRoleCode,
                                              m_state.CurrentStaffId, EmptyText::Empty)
                          : decisions.deny(m_request.requestId, m_request.newStatus, reason, m_state.CurrentRoleCode,
                                           m_state.CurrentStaffId, EmptyText::Empty);
        failed = false;
        return outcome;
    });
    run.report();
    // NotAllowed counts as finished, like Decided. ChangedByOthers gives false, and so does a
    // failed call.
    return !failed && (outcome == DecisionOutcome::Decided || outcome == DecisionOutcome::NotAllowed);
}

} // namespace pelmora::changes::ui
