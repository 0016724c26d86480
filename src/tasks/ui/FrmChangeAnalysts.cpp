/*
 * Runs the modal dialog that moves one task line to another analyst. The constructor takes the
 * subject from the window context, loads the active staff of the current analyst's section and
 * fills the "To" list in the same order as m_staff. The OK handler relies on that order to turn
 * the chosen entry into a staff id, then tells the caller by accept or reject whether the line
 * changed.
 */
#include "tasks/ui/FrmChangeAnalysts.h"

#include "common/AppState.h"
#include "shell/ModalExchange.h"
#include "tasks/TaskRights.h"
#include "widgets/EnterToTab.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace pelmora::tasks::ui {

FrmChangeAnalysts::FrmChangeAnalysts(shell::WindowContext& context)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_subject(shell::requestOf<AnalystChangeSubject>(context)), m_role(context.state.CurrentRoleCode),
      m_change(context.state.db())
{
    setWindowTitle(QStringLiteral("Change Analysts"));
    setModal(true);
    lbl_result_analystsfrom = widgets::named(new QLabel, "lbl_result_analystsfrom");
    db_result_analyststo = widgets::named(new QComboBox, "db_result_analyststo");
    // The box must be made editable before completer() is used below, because a combo box that is
    // not editable has none.
    db_result_analyststo->setEditable(true);
    // Typed text must not become an entry, or the list would no longer match m_staff index for
    // index.
    db_result_analyststo->setInsertPolicy(QComboBox::NoInsert);
    db_result_analyststo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    db_result_analyststo->setMinimumWidth(220);
    cmd_result_ok = widgets::named(new QPushButton(QStringLiteral("OK")), "cmd_result_ok");
    Command1 = widgets::named(new QPushButton(QStringLiteral("Cancel")), "Command1");
    // Without this, Enter in the dialog could press a button, as QDialog makes its push buttons
    // auto-default.
    cmd_result_ok->setAutoDefault(false);
    Command1->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Form :")), 0, 0);
    grid->addWidget(lbl_result_analystsfrom, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("To :")), 1, 0);
    grid->addWidget(db_result_analyststo, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_result_ok);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    (new widgets::EnterToTab(this))->watch(db_result_analyststo);
    connect(cmd_result_ok, &QPushButton::clicked, this, &FrmChangeAnalysts::cmd_result_ok_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    m_staff = m_change.activeStaffOf(m_change.sectionOfAnalyst(m_subject.currentAnalyst));
    for (const TaskAnalyst& analyst : std::as_const(m_staff))
        db_result_analyststo->addItem(analyst.name, analyst.staffId);
    lbl_result_analystsfrom->setText(m_subject.currentAnalyst);
    // In an editable box this sets the text even when the current analyst is not among the active
    // staff.
    db_result_analyststo->setCurrentText(m_subject.currentAnalyst);
}

void FrmChangeAnalysts::cmd_result_ok_Click()
{
    // The right is checked again here, before any data is changed.
    if (TaskRights::table().denies(m_role, TaskAction::ChangeAnalyst))
        return;
    const QString to = db_result_analyststo->currentText().trimmed();
    // Choosing the same name changes nothing, so it ends like Cancel and writes nothing.
    if (to == lbl_result_analystsfrom->text().trimmed()) {
        reject();
        return;
    }
    // The whole name must match, but upper and lower case are treated alike. The index found also
    // addresses m_staff.
    const int entry = db_result_analyststo->findText(to, Qt::MatchFixedString);
    if (entry < 0) {
        widgets::WarnPleaseSelect(QStringLiteral("analyst"));
        db_result_analyststo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Two outcomes are kept apart: when RunAction returns false the dialog stays open, and when
    // the action ran but changed no line the user is warned and the dialog closes as rejected.
    bool changed = false;
    if (!widgets::RunAction(windowTitle(),
                            [&] { changed = m_change.change(m_subject.line, m_staff.at(entry).staffId); }))
        return;
    if (!changed) {
        widgets::WarnChangedByOthers({m_subject.sampleNo});
        reject();
        return;
    }
    accept();
}

} // namespace pelmora::tasks::ui
