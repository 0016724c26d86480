/*
 * Fills a modal dialog with the stored rework remark of one line and writes the edited text back.
 * The line comes from the window context's hand-off and is fixed in the constructor, so load and
 * save address the same line. Save leads to accept() once the remark is stored; the other handlers
 * here end in reject(). If the line is gone at saving, the user is warned and the dialog is
 * rejected, so the opener does not take it for a save.
 */
#include "approval/ui/frmremarks.h"

#include "common/AppState.h"
#include "shell/WindowRegistry.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ProgramFont.h"
#include "widgets/RunAction.h"
#include "widgets/WindowClosing.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace pelmora::approval::ui {

namespace {

LineRef lineOf(const shell::WindowContext& context)
{
    // Without a line ID there is nothing to read or save, so opening the window this way is
    // treated as a programming error.
    if (!context.handOff.SelectedLineId)
        throw std::logic_error("the remark window was opened without its line");
    return {*context.handOff.SelectedLineId, context.handOff.SelectedLineIsGroup};
}

} // namespace

frmremarks::frmremarks(shell::WindowContext& context) : m_state(context.state), m_line(lineOf(context))
{
    setWindowTitle(QStringLiteral("Remark (Reworked)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | widgets::kTitleWithCloseBox);
    buildLayout();

    // When no remark is stored, the box and m_sampleNo stay empty; the warning in
    // CommandButton1_Click allows for the empty sample number.
    if (const std::optional<LineRemark> stored = ReadLineRemark(m_state.db(), m_line)) {
        txt_remark->setPlainText(stored->remarks);
        m_sampleNo = stored->sampleNo;
    }
    const QString iso = context.handOff.RemarksIsoText;
    // Only this exact text hides the caption. An empty ISO text still shows "ISO :" with nothing
    // after it.
    const bool showIso = iso != QLatin1String("no show label");
    lbl_iso_label->setVisible(showIso);
    lbl_iso->setText(showIso ? iso : QString());

    connect(CommandButton1, &QPushButton::clicked, this, &frmremarks::CommandButton1_Click);
    connect(CommandButton2, &QPushButton::clicked, this, &frmremarks::CommandButton2_Click);
    // A QLabel has no clicked signal, so its mouse events are caught in eventFilter().
    Label1->installEventFilter(this);
}

void frmremarks::buildLayout()
{
    const auto bold = [this](const char* name, const char* text) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setObjectName(QString::fromLatin1(name));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    };
    lbl_iso_label = bold("lbl_iso_label", "ISO :");
    lbl_iso = new QLabel(this);
    lbl_iso->setObjectName(QStringLiteral("lbl_iso"));
    Label1 = bold("Label1", "Remark (Reworked) :");
    txt_remark = new QPlainTextEdit(this);
    txt_remark->setObjectName(QStringLiteral("txt_remark"));
    txt_remark->setFont(widgets::formFont(10));
    // Tab moves on to the buttons instead of putting a tab character into the remark.
    txt_remark->setTabChangesFocus(true);
    CommandButton1 = new QPushButton(QStringLiteral("Save"), this);
    CommandButton1->setObjectName(QStringLiteral("CommandButton1"));
    CommandButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    CommandButton2->setObjectName(QStringLiteral("CommandButton2"));
    // Buttons in a QDialog are auto-default unless told otherwise; turned off, Enter does not
    // press Save or Cancel by itself.
    for (QPushButton* button : {CommandButton1, CommandButton2})
        button->setAutoDefault(false);

    auto* iso = new QHBoxLayout;
    iso->addWidget(lbl_iso_label);
    iso->addWidget(lbl_iso, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandButton1);
    buttons->addWidget(CommandButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(iso);
    layout->addWidget(Label1);
    layout->addWidget(txt_remark, 1);
    layout->addLayout(buttons);
    resize(380, 240);
}

void frmremarks::CommandButton1_Click()
{
    RemarkSaveOutcome outcome = RemarkSaveOutcome::LineGone;
    // When the action reports failure the dialog stays open with the typed text, and outcome is
    // not looked at.
    if (!widgets::RunAction(QStringLiteral("Error"),
                            [&] { outcome = SaveLineRemark(m_state.db(), m_line, txt_remark->toPlainText()); }))
        return;
    if (outcome == RemarkSaveOutcome::LineGone) {
        widgets::WarnChangedByOthers({m_sampleNo.isEmpty() ? QStringLiteral("The line") : m_sampleNo});
        reject();
        return;
    }
    accept();
}

void frmremarks::CommandButton2_Click()
{
    reject();
}

bool frmremarks::eventFilter(QObject* watched, QEvent* event)
{
    // The click is not swallowed: the event still goes on to the base class after the dialog is
    // rejected.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease)
        reject();
    return QDialog::eventFilter(watched, event);
}

} // namespace pelmora::approval::ui
