/*
 * Lays out the form shared by the dialogs that decide a single request and runs its OK and Cancel.
 * The subclass adds its value rows to m_values, presets the choice with preselect() and does the
 * real work in decide(), which may fetch the denial text through note(). The outcome goes out two
 * ways: as a flag in the shared hand-off state and, after a decision, as the signal decided().
 */
#include "changes/ui/DecisionDialog.h"

#include "changes/ui/RequestFormParts.h"
#include "common/AppState.h"
#include "widgets/FormParts.h"
#include "widgets/MessageBoxes.h"
#include "widgets/WindowClosing.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelmora::changes::ui {

namespace {

// The layout makes the frame the parent of the box; the frame itself has no owner until the caller
// places it.
QGroupBox* framed(const QString& caption, QWidget* box)
{
    auto* frame = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(box);
    return frame;
}

} // namespace

DecisionDialog::DecisionDialog(common::AppState& state, QWidget* screen) : QDialog(screen), m_state(state)
{
    setWindowFlags(Qt::Dialog | widgets::kTitleWithCloseBox);
    setModal(false);
    lbl_result_sampleid = valueLabel("lbl_result_sampleid", kCurrentValueColour);
    lbl_result_item = valueLabel("lbl_result_item", kCurrentValueColour);
    txtremark = noteBox("txtremark");
    txtremark->setReadOnly(true);
    txtnotapp = noteBox("txtnotapp");
    Option1 = new QRadioButton(QStringLiteral("Approve"));
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Not Approve"));
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* options = new QButtonGroup(this);
    options->addButton(Option1);
    options->addButton(Option2);
    lblwarning = widgets::redLabel(
        this, "lblwarning",
        QStringLiteral(".:: Warning : If you click approve, the edited data will be updated into database ::."));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmd_result_ok"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("Command1"));

    // Kept as a member because the subclass appends its rows below these two after this
    // constructor has run.
    m_values = new QFormLayout;
    m_values->addRow(QStringLiteral("Sample ID :"), lbl_result_sampleid);
    m_values->addRow(QStringLiteral("Item :"), lbl_result_item);
    auto* notes = new QHBoxLayout;
    notes->addWidget(framed(QStringLiteral("Note On Change Request of Staff"), txtremark));
    auto* deciderBox = framed(QStringLiteral("Note On Change Request of Assistant GM"), txtnotapp);
    deciderBox->setObjectName(QStringLiteral("notapp"));
    notes->addWidget(deciderBox);
    auto* decision = new QHBoxLayout;
    decision->addWidget(new QLabel(QStringLiteral("Approval :")));
    decision->addWidget(Option1);
    decision->addWidget(Option2);
    decision->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblwarning, 1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_values);
    layout->addLayout(notes);
    layout->addLayout(decision);
    layout->addLayout(buttons);

    // Either handler leaves the note box in the same state: going from Approve to Not Approve
    // switches Option1 off and Option2 on, and both enable it. Only the enabling changes, so a
    // note already typed survives going back and forth.
    connect(Option1, &QRadioButton::toggled, this, [this] { txtnotapp->setEnabled(!Option1->isChecked()); });
    connect(Option2, &QRadioButton::toggled, this, [this] { txtnotapp->setEnabled(Option2->isChecked()); });
    connect(ok, &QPushButton::clicked, this, &DecisionDialog::cmd_result_ok_Click);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_state.handOff.DialogAccepted = false;
        reject();
    });
    // Nobody has to delete the dialog after closing; a pointer kept elsewhere must notice that it
    // is gone, as a QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
}

void DecisionDialog::preselect(std::optional<bool> approve, const QString& deniedNote)
{
    if (approve)
        (*approve ? Option1 : Option2)->setChecked(true);
    // The optional is tested before it is read, so no choice counts as not denying. The box is set
    // by hand since with no choice no option toggles: nothing or true leaves it disabled and
    // empty, false enables it with the denied note.
    const bool denying = approve && !*approve;
    txtnotapp->setEnabled(denying);
    txtnotapp->setPlainText(denying ? deniedNote : QString());
}

// A note of blanks alone counts as empty. The focus is of use when decide() then returns false,
// since the dialog stays open.
std::optional<QString> DecisionDialog::note(const QString& warning)
{
    const QString text = txtnotapp->toPlainText().trimmed();
    if (!text.isEmpty())
        return text;
    widgets::ShowWarning(warning);
    txtnotapp->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

void DecisionDialog::cmd_result_ok_Click()
{
    if (!decide())
        return;
    // The flag is set before accept(), so whoever reacts to the closing already reads the new
    // value. decided() comes last, when the dialog is hidden; deletion on close is deferred to the
    // event loop, so the object still exists for the signal.
    m_state.handOff.DialogAccepted = true;
    accept();
    emit decided();
}

void DecisionDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Sizing waits for the first showing because the subclass's rows are not there in the
    // constructor; rows added later would not enlarge the fixed size. Later show events leave the
    // dialog where the user moved it.
    if (!m_placed) {
        m_placed = true;
        setFixedSize(sizeHint());
        centreOnScreen(this);
    }
}

} // namespace pelmora::changes::ui
