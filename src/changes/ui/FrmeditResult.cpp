/*
 * Lays out a line's current result values beside boxes for new ones, and turns what the user
 * enters into a stored change request. build() makes the widgets and connects the events before
 * Form_Load() fills them from the hand-off copy, either with a waiting request, locked, or with
 * the current values, ready to edit. OK applies the limits to the result, checks the input and
 * hands old and new values to the store. After a stored request, or a click on Cancel Request,
 * finished() is emitted and the dialog closes.
 */
#include "changes/ui/FrmeditResult.h"

#include "changes/ChangeRequestStore.h"
#include "changes/ChangeRights.h"
#include "changes/ui/RequestCancellation.h"
#include "changes/ui/RequestFormParts.h"
#include "common/DateTexts.h"
#include "common/ValueChecks.h"
#include "common/ValueText.h"
#include "shell/WindowRegistry.h"
#include "tasks/ResultRules.h"
#include "tasks/ResultStore.h"
#include "widgets/EnterKey.h"
#include "widgets/EnterToTab.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RunAction.h"
#include "workflow/StatusVocabulary.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::changes::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Edit Result");
const QString kEmptyDate = QStringLiteral("__-__-____");

// A line without a date shows the blank date pattern, not an empty label.
QString dateText(const std::optional<QDate>& date)
{
    return date ? common::ScreenDate(*date) : kEmptyDate;
}

// Fixed notation keeps small limits readable: 0.00001 becomes "0.0000100000" before its trailing
// zeros go, where the default format would give "1e-05". Digits past the tenth decimal are rounded
// away, and a missing value gives an empty text.
QString limitText(const std::optional<double>& value)
{
    return value ? common::FormatTrimZeros(QString::number(*value, 'f', 10)) : QString();
}

// Editable, so that a value outside the list can be typed or set by code; NoInsert keeps typed
// text from joining the list on Enter.
QComboBox* listBox(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    paintValues(box, kNewValueColour);
    return box;
}

QLineEdit* newValueBox(const char* name)
{
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    paintValues(box, kNewValueColour);
    return box;
}

} // namespace

FrmeditResult::FrmeditResult(shell::WindowContext& context) : m_state(context.state), m_subject(context.handOff)
{
    setWindowTitle(QStringLiteral("Edit Result"));
    build();
    widgets::RunAction(kErrorTitle, [this] { Form_Load(); });
}

void FrmeditResult::build()
{
    lbl_result_sampleid = valueLabel("lbl_result_sampleid", kCurrentValueColour);
    lbl_result_item = valueLabel("lbl_result_item", kCurrentValueColour);
    lblresult = valueLabel("lblresult", kCurrentValueColour);
    lblunit = valueLabel("lblunit", kCurrentValueColour);
    lbllod = valueLabel("lbllod", kCurrentValueColour);
    lblloq = valueLabel("lblloq", kCurrentValueColour);
    lblcomdate = valueLabel("lblcomdate", kCurrentValueColour);
    lblresultdate = valueLabel("lblresultdate", kCurrentValueColour);
    db_result = listBox("db_result");
    db_unit = listBox("db_unit");
    txtlod = newValueBox("txtlod");
    txtloq = newValueBox("txtloq");
    txt_com_date = newValueBox("txt_com_date");
    widgets::SetUpMaskedBox(txt_com_date, widgets::kDateMask);
    lblUvalue = new QLineEdit;
    lblUvalue->setObjectName(QStringLiteral("lblUvalue"));
    lblUvalue->setEnabled(false);
    txt_item_remark = noteBox("txt_item_remark");
    txtremark = noteBox("txtremark");
    for (QLabel* label : {lbl_result_sampleid, lbl_result_item, lblresult, lblunit, lbllod, lblloq})
        label->setText(QStringLiteral("xxx"));
    lblcomdate->setText(kEmptyDate);
    lblresultdate->setText(kEmptyDate);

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
    // Puts the current value and its edit box in one row with equal stretch, so that old and new
    // stand side by side.
    const auto pair = [values](const QString& current, QWidget* now, const QString& edited, QWidget* next) {
        auto* row = new QHBoxLayout;
        row->addWidget(now, 1);
        row->addWidget(new QLabel(edited));
        row->addWidget(next, 1);
        values->addRow(current, row);
    };
    pair(QStringLiteral("Result :"), lblresult, QStringLiteral("Edited Result :"), db_result);
    pair(QStringLiteral("Unit :"), lblunit, QStringLiteral("Edited Unit :"), db_unit);
    pair(QStringLiteral("LOD :"), lbllod, QStringLiteral("Edited LOD :"), txtlod);
    pair(QStringLiteral("LOQ :"), lblloq, QStringLiteral("Edited LOQ :"), txtloq);
    pair(QStringLiteral("Commence Date :"), lblcomdate, QStringLiteral("Edited Com. :"), txt_com_date);
    values->addRow(QStringLiteral("Result Date :"), lblresultdate);
    values->addRow(QStringLiteral("U Value :"), lblUvalue);
    values->addRow(QStringLiteral("Remark :"), txt_item_remark);
    values->addRow(QStringLiteral("Note on Change Request :"), txtremark);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_result_ok);
    buttons->addWidget(cmd_Cancel);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(values);
    layout->addLayout(buttons);

    auto* enterToTab = new widgets::EnterToTab(this);
    for (QComboBox* box : {db_result, db_unit}) {
        enterToTab->watch(box);
        enterToTab->watch(box->lineEdit());
    }
    // The limit boxes use this class's own filter, which picks the next field itself; the result
    // box is filtered here too, for its loss of focus.
    txtlod->installEventFilter(this);
    txtloq->installEventFilter(this);
    db_result->installEventFilter(this);

    connect(cmd_result_ok, &QPushButton::clicked, this, &FrmeditResult::cmd_result_ok_Click);
    connect(cmd_Cancel, &QPushButton::clicked, this, &FrmeditResult::cmd_Cancel_Click);
    // Plain Cancel marks the dialog as not accepted and closes without finished(), so it asks for
    // no new search.
    connect(Command1, &QPushButton::clicked, this, [this] {
        m_state.handOff.DialogAccepted = false;
        close();
    });
}

// Returning true swallows the Enter press once the focus has moved. Enter leads from LOD to LOQ
// and from LOQ straight to the note, passing over the commence date. The focus-out of the result
// box is only observed: it goes on to the base class, so the box still handles it.
bool FrmeditResult::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == db_result && event->type() == QEvent::FocusOut)
        ApplyLimitsToResult();
    if (widgets::isEnterPress(event) && watched == txtlod) {
        txtloq->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (widgets::isEnterPress(event) && watched == txtloq) {
        txtremark->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmeditResult::Form_Load()
{
    if (!m_subject.SelectedLineId)
        return; // the fields keep their design texts
    tasks::ResultStore lists(m_state.db());
    db_result->addItems(lists.resultWords());
    db_unit->addItems(lists.unitNames());

    lbl_result_sampleid->setText(m_subject.SelectedSampleNo);
    lbl_result_item->setText(m_subject.SelectedItemName);
    lblresult->setText(m_subject.EditLineResult);
    lblunit->setText(m_subject.EditLineUnit);
    lbllod->setText(m_subject.EditLineLod);
    lblloq->setText(m_subject.EditLineLoq);
    lblcomdate->setText(dateText(m_subject.EditLineCommenceDate));
    lblresultdate->setText(dateText(m_subject.EditLineResultDate));
    lblUvalue->setText(m_subject.EditLineUValue);
    txt_item_remark->setPlainText(m_subject.EditLineRemarks);

    // On tab 1 the boxes are locked and filled from the stored request, while the labels above
    // keep the line's current values. The line is looked up by its id together with its group
    // flag.
    if (m_subject.ChangeRequestTab == 1) {
        EnableResultEditing(false);
        const ChangeLineRef line{*m_subject.SelectedLineId, m_subject.SelectedLineIsGroup};
        const std::optional<PendingResult> pending = ChangeRequestStore(m_state.db()).pendingResult(line);
        // Adding items to an empty combo box selects the first one, so both boxes are cleared;
        // otherwise a line with no waiting request would seem to ask for the first entry of each
        // list.
        db_result->setCurrentText(QString());
        db_unit->setCurrentText(QString());
        if (!pending)
            return;
        db_result->setCurrentText(pending->newValues.result);
        db_unit->setCurrentText(pending->newValues.unit);
        txtlod->setText(limitText(pending->newValues.lod));
        txtloq->setText(limitText(pending->newValues.loq));
        widgets::ShowMaskedDate(txt_com_date, pending->newValues.commenceDate);
        txtremark->setPlainText(pending->note);
        // Kept for cmd_Cancel_Click(), which cancels the request shown here without looking it up
        // again.
        m_waiting = WaitingRequest{RequestKind::Result, pending->id, pending->requestedBy, m_subject.SelectedSampleNo};
        cmd_Cancel->setVisible(
            ChangeRights::mayCancel(m_state.CurrentRoleCode, m_state.CurrentStaffId, pending->requestedBy));
        return;
    }
    // The new values start equal to the current ones, so a user who changes one field sends the
    // others along as they were.
    EnableResultEditing(true);
    db_result->setCurrentText(m_subject.EditLineResult);
    db_unit->setCurrentText(m_subject.EditLineUnit);
    txtlod->setText(m_subject.EditLineLod);
    txtloq->setText(m_subject.EditLineLoq);
    widgets::ShowMaskedDate(txt_com_date, m_subject.EditLineCommenceDate);
}

// Cancel Request keeps the visibility that Form_Load() gave it, so a waiting request can still be
// withdrawn from a dialog opened only to show it.
void FrmeditResult::showOnly()
{
    cmd_result_ok->setVisible(false);
    txt_item_remark->setEnabled(false);
    txtremark->setEnabled(false);
}

// The U value box is not in this list: build() disables it, and it stays so in both modes.
void FrmeditResult::EnableResultEditing(bool enabled)
{
    for (QWidget* field :
         std::initializer_list<QWidget*>{db_result, db_unit, txt_item_remark, txtlod, txtloq, txt_com_date, txtremark})
        field->setEnabled(enabled);
}

// Replaces the result only when ResultFromLimits gives a text for the result and the two limits;
// otherwise the box stays as typed.
void FrmeditResult::ApplyLimitsToResult()
{
    if (const std::optional<QString> converted = tasks::ResultFromLimits(
            db_result->currentText().trimmed(), txtlod->text().trimmed(), txtloq->text().trimmed()))
        db_result->setCurrentText(*converted);
}

// The checks run in order, and the first that fails warns, puts the focus on its field and ends
// with nothing stored. The dialog closes only after the store has taken the request.
void FrmeditResult::cmd_result_ok_Click()
{
    if (!m_subject.SelectedLineId || !ChangeRights::mayRequest(m_state.CurrentRoleCode))
        return;
    // Needed here as well as on leaving the result box, because the limits may have been typed
    // after that. The values must be read from the boxes after this step.
    ApplyLimitsToResult();
    const auto refuse = [](const QString& text, QWidget* field) {
        widgets::ShowWarning(text);
        field->setFocus(Qt::OtherFocusReason);
    };
    const QString result = db_result->currentText();
    const QString unit = db_unit->currentText();
    const QString lod = txtlod->text().trimmed();
    const QString loq = txtloq->text().trimmed();
    const QDate commenced = common::DateLiteral(txt_com_date->text());
    const QString note = txtremark->toPlainText().trimmed();
    if (result.trimmed().isEmpty())
        return refuse(QStringLiteral("Please Select Edited Result Before Click OK "), db_result);
    if (unit.trimmed().isEmpty())
        return refuse(QStringLiteral("Please Select Edited Unit Before Click OK "), db_unit);
    // A blank limit is allowed; only text that is not a number is refused, so "" and "0.05" pass
    // and "abc" does not.
    if (!lod.isEmpty() && !common::IsNumber(lod))
        return refuse(QStringLiteral("Please enter LOD in format number "), txtlod);
    if (!loq.isEmpty() && !common::IsNumber(loq))
        return refuse(QStringLiteral("Please enter LOQ in format number "), txtloq);
    // A box left blank and a date that does not exist, such as 31 February, get the same message.
    if (widgets::IsMaskedEmpty(txt_com_date) || !common::IsValidDate(commenced))
        return refuse(QStringLiteral("Please enter commenced date "), txt_com_date);
    if (note.isEmpty())
        return refuse(QStringLiteral("Please enter REMARK Before Click OK "), txtremark);

    ResultRequest request;
    request.line = {{*m_subject.SelectedLineId, m_subject.SelectedLineIsGroup},
                    m_subject.SelectedTestItemId.value_or(0),
                    m_subject.EditLineStatusCode,
                    {}};
    // The old values come from the hand-off copy, not from a fresh read, so the request carries
    // what the user saw when the dialog opened.
    request.oldValues = {m_subject.EditLineResult.trimmed(), m_subject.EditLineUnit.trimmed(),
                         common::ParseNumber(m_subject.EditLineLod), common::ParseNumber(m_subject.EditLineLoq),
                         m_subject.EditLineCommenceDate};
    request.newValues = {result, unit, common::ParseNumber(lod), common::ParseNumber(loq), commenced};
    request.note = note;
    RequestOutcome outcome = RequestOutcome::ChangedByOthers;
    // If the action fails, the dialog stays open with the entries intact and the starting value of
    // outcome is not looked at.
    if (!widgets::RunAction(kErrorTitle, [&] {
            outcome = ChangeRequestStore(m_state.db()).requestResult(request, m_state.CurrentStaffId);
        }))
        return;
    if (outcome == RequestOutcome::ChangedByOthers) {
        widgets::WarnChangedByOthers({m_subject.SelectedSampleNo});
        return;
    }
    // Set before closeAndSearch(), so that the flag is already true when finished() reaches its
    // listeners.
    m_state.handOff.DialogAccepted = true;
    closeAndSearch();
}

// With no waiting request held, this only asks for a search and closes. DialogAccepted is left as
// it was.
void FrmeditResult::cmd_Cancel_Click()
{
    if (m_waiting)
        CancelWaitingRequest(m_state, *m_waiting, kErrorTitle);
    closeAndSearch();
}

// The signal goes out before close(), so directly connected listeners run while the dialog is
// still open.
void FrmeditResult::closeAndSearch()
{
    emit finished();
    close();
}

} // namespace pelmora::changes::ui
