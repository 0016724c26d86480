/*
 * Lets the user request another method for one line, or shows a request already made and offers to
 * cancel it. The line comes from the hand-off, held as m_subject, and its ChangeRequestTab decides
 * in Form_Load() between editing and showing. OK checks the method and the note, stores the
 * request and reports through DialogAccepted and the finished signal. showOnly() is called after
 * construction, since it overrides the state that Form_Load() has set.
 */
#include "changes/ui/FrmEditMethod.h"

#include "changes/ChangeLookups.h"
#include "changes/ChangeRequestStore.h"
#include "changes/ChangeRights.h"
#include "changes/ui/RequestFormParts.h"
#include "shell/WindowRegistry.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RunAction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::changes::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Edit Method");

} // namespace

FrmEditMethod::FrmEditMethod(shell::WindowContext& context) : m_state(context.state), m_subject(context.handOff)
{
    setWindowTitle(QStringLiteral("Edit Method"));
    build();
    // Loading runs inside RunAction, after build(), so the widgets exist even if loading fails.
    widgets::RunAction(kErrorTitle, [this] { Form_Load(); });
}

void FrmEditMethod::build()
{
    lbl_result_sampleid = valueLabel("lbl_result_sampleid", kCurrentValueColour);
    lbl_result_item = valueLabel("lbl_result_item", kCurrentValueColour);
    lblmethod = valueLabel("lblmethod", kCurrentValueColour);
    db_Method = new QComboBox;
    db_Method->setObjectName(QStringLiteral("db_Method"));
    db_Method->setEditable(true);
    // The user may type in the box, but typed text does not become an entry. chosenMethod() then
    // accepts it only if it matches a loaded method.
    db_Method->setInsertPolicy(QComboBox::NoInsert);
    db_Method->setMinimumWidth(280);
    paintValues(db_Method, kNewValueColour);
    txtremark = noteBox("txtremark");

    cmd_result_ok = new QPushButton(QStringLiteral("OK"));
    cmd_result_ok->setObjectName(QStringLiteral("cmd_result_ok"));
    cmd_result_ok->setDefault(true);
    cmd_Cancel = new QPushButton(QStringLiteral("Cancel Request"));
    cmd_Cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    cmd_Cancel->setVisible(false);
    Command1 = new QPushButton(QStringLiteral("Cancel"));
    Command1->setObjectName(QStringLiteral("Command1"));

    auto* values = new QFormLayout;
    values->addRow(QStringLiteral("Sample ID :"), lbl_result_sampleid);
    values->addRow(QStringLiteral("Item :"), lbl_result_item);
    values->addRow(QStringLiteral("Method :"), lblmethod);
    values->addRow(QStringLiteral("Edited Method :"), db_Method);
    values->addRow(QStringLiteral("Note On Change Request :"), txtremark);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_result_ok);
    buttons->addWidget(cmd_Cancel);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(values);
    layout->addLayout(buttons);
    setTabOrder(db_Method, txtremark);

    connect(cmd_result_ok, &QPushButton::clicked, this, &FrmEditMethod::cmd_result_ok_Click);
    // Without a waiting request there is nothing to cancel, and the button just closes the dialog.
    // The finished signal goes out in either case, so the caller searches again.
    connect(cmd_Cancel, &QPushButton::clicked, this, [this] {
        if (m_waiting)
            CancelWaitingRequest(m_state, *m_waiting, kErrorTitle);
        closeAndSearch();
    });
    // Leaves without the finished signal, so the caller's list is not searched again.
    connect(Command1, &QPushButton::clicked, this, [this] {
        m_state.handOff.DialogAccepted = false;
        close();
    });
}

void FrmEditMethod::Form_Load()
{
    ChangeLookups lookups(m_state.db());
    m_methods = lookups.methodsByName();
    for (const tasks::LookupEntry& method : m_methods)
        db_Method->addItem(method.text, method.id);
    db_Method->setFocus(Qt::OtherFocusReason);
    lbl_result_sampleid->setText(m_subject.SelectedSampleNo);
    lbl_result_item->setText(m_subject.SelectedItemName);
    if (m_subject.ChangeRequestTab != 1) {
        EnableMethodEditing(true);
        lblmethod->setText(m_subject.EditLineMethod);
        // The name is looked up by id so that the box holds the text of a list entry, which
        // chosenMethod() needs to find it. Without an id or a name, the line's own method text is
        // used.
        const std::optional<QString> current =
            m_subject.EditLineMethodId ? lookups.methodByName(*m_subject.EditLineMethodId) : std::nullopt;
        db_Method->setCurrentText(current.value_or(m_subject.EditLineMethod));
        return;
    }
    EnableMethodEditing(false);
    // Adding the first entry to an empty combo box makes it current. Clearing the text keeps that
    // method from looking like the requested one if either return below is taken.
    db_Method->setCurrentText(QString());
    if (!m_subject.SelectedLineId)
        return;
    const ChangeLineRef line{*m_subject.SelectedLineId, m_subject.SelectedLineIsGroup};
    const std::optional<PendingMethod> pending = ChangeRequestStore(m_state.db()).pendingMethod(line);
    if (!pending)
        return;
    lblmethod->setText(m_subject.EditLineMethod);
    // findData() gives -1 for a method that is no longer in the list, and the box then shows no
    // choice.
    db_Method->setCurrentIndex(db_Method->findData(pending->newMethodId));
    txtremark->setPlainText(pending->note);
    // The request is remembered whether or not this user may cancel it; the right decides if the
    // button is visible.
    m_waiting = WaitingRequest{RequestKind::Method, pending->id, pending->requestedBy, m_subject.SelectedSampleNo};
    cmd_Cancel->setVisible(
        ChangeRights::mayCancel(m_state.CurrentRoleCode, m_state.CurrentStaffId, pending->requestedBy));
}

void FrmEditMethod::showOnly(const QString& listedNote)
{
    cmd_result_ok->setVisible(false);
    // On tab 1 Form_Load() has already put in the note of the pending request, so the listed note
    // must not overwrite it.
    if (m_subject.ChangeRequestTab != 1)
        txtremark->setPlainText(listedNote);
    txtremark->setEnabled(false);
}

void FrmEditMethod::EnableMethodEditing(bool enabled)
{
    db_Method->setEnabled(enabled);
    txtremark->setEnabled(enabled);
}

std::optional<qint64> FrmEditMethod::chosenMethod() const
{
    // The text must equal an entry exactly apart from blanks around it: " Titration " finds
    // "Titration", but "titration" does not. The first match wins.
    const QString text = db_Method->currentText().trimmed();
    for (const tasks::LookupEntry& method : m_methods) {
        if (method.text == text)
            return method.id;
    }
    return std::nullopt;
}

void FrmEditMethod::cmd_result_ok_Click()
{
    if (!m_subject.SelectedLineId || !ChangeRights::mayRequest(m_state.CurrentRoleCode))
        return;
    const std::optional<qint64> method = chosenMethod();
    if (!method) {
        widgets::ShowWarning(QStringLiteral("Please Select Edited Method Before Click OK "));
        db_Method->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Blanks alone do not count as a remark, though the request below carries the text untrimmed.
    if (txtremark->toPlainText().trimmed().isEmpty()) {
        widgets::ShowWarning(QStringLiteral("Please Enter REMARK Before Click OK "));
        txtremark->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A missing test item id is sent as 0, while a missing current method id stays empty.
    const MethodRequest request{{{*m_subject.SelectedLineId, m_subject.SelectedLineIsGroup},
                                 m_subject.SelectedTestItemId.value_or(0),
                                 m_subject.EditLineStatusCode,
                                 {}},
                                *method,
                                m_subject.EditLineMethodId,
                                txtremark->toPlainText()};
    // Starts with the unsuccessful outcome, so that success has to come from requestMethod()
    // itself. If the action fails or others changed the line, the dialog stays open with the
    // entries kept.
    RequestOutcome outcome = RequestOutcome::ChangedByOthers;
    if (!widgets::RunAction(kErrorTitle, [&] {
            outcome = ChangeRequestStore(m_state.db()).requestMethod(request, m_state.CurrentStaffId);
        }))
        return;
    if (outcome == RequestOutcome::ChangedByOthers) {
        widgets::WarnChangedByOthers({m_subject.SelectedSampleNo});
        return;
    }
    // Set before the signal, because slots connected directly run during the emit and may read it.
    m_state.handOff.DialogAccepted = true;
    closeAndSearch();
}

void FrmEditMethod::closeAndSearch()
{
    // The signal comes before close(), so the caller's new search runs while this dialog still
    // exists.
    emit finished();
    close();
}

} // namespace pelmora::changes::ui
