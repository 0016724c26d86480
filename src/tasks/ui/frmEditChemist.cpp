/*
 * Runs the window that moves task lines from one analyst to another. A search turns the filter
 * panel into a query and loads the rows into m_model; filling or editing a cell changes only that
 * model, and Save turns the marked rows into a list of reassignments for AnalystReassignment
 * before searching again. The button handlers and closeEvent() first finish an open cell editor,
 * because a text still in the editor is not yet in the model. The role's right is asked both when
 * the buttons are enabled and when Fill or Save runs.
 */
#include "tasks/ui/frmEditChemist.h"

#include "common/AppState.h"
#include "db/Database.h"
#include "shell/WindowRegistry.h"
#include "tasks/AnalystReassignment.h"
#include "tasks/TaskLookups.h"
#include "tasks/TaskQuery.h"
#include "tasks/TaskStatusChoices.h"
#include "tasks/ui/ReassignGrid.h"
#include "tasks/ui/TaskFilterPanel.h"
#include "widgets/BusyCursor.h"
#include "widgets/EnterAction.h"
#include "widgets/FieldCheck.h"
#include "widgets/FormParts.h"
#include "widgets/MarkedGridEditing.h"
#include "widgets/MarkedGridModel.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "widgets/ScreenRefresh.h"
#include "workflow/ToolbarRights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora::tasks::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Multiple Update Task");

// Each entry's id travels as item data, from where cmd_fill_Click() reads it back. A combo box
// selects its first entry when it is filled, so index and text are reset to leave no name or
// filter preselected.
void setEntries(QComboBox* box, const QList<LookupEntry>& entries)
{
    box->clear();
    for (const LookupEntry& entry : entries)
        box->addItem(entry.text, entry.id);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

} // namespace

// The window keeps a reference to the application state, which must outlive it. build() comes
// first because Form_Load() writes into the widgets it creates.
frmEditChemist::frmEditChemist(shell::WindowContext& context) : m_state(context.state)
{
    setWindowTitle(QStringLiteral("Multiple Update Task"));
    build();
    Form_Load();
}

void frmEditChemist::build()
{
    m_panel = new TaskFilterPanel(this);
    m_panel->setObjectName(QStringLiteral("TaskFilterPanel"));
    m_panel->cbo_task_status->setEditable(true);
    // NoInsert keeps a text typed and confirmed with Enter from becoming an entry of the list.
    m_panel->cbo_task_status->setInsertPolicy(QComboBox::NoInsert);

    fg = widgets::named(new QTableView, "fg");
    m_model = new widgets::MarkedGridModel(ReassignGrid::columns(), ReassignGrid::Mark, this);
    fg->setModel(m_model);
    // The delegate starts without names; Form_Load() gives it the staff once the lists are read.
    m_delegate = new ReassignGridDelegate(m_model, this);
    // Actions on grid cells come back through this callback to actOnCell(), which decides by
    // column what they do.
    m_editing = new widgets::MarkedGridEditing(
        fg, m_delegate, [this](const QModelIndex& cell, bool byClick) { actOnCell(cell, byClick); });

    chk_all = widgets::named(new QCheckBox(QStringLiteral(" Check All")), "chk_all");
    db_fill_staff = widgets::named(new QComboBox, "db_fill_staff");
    db_fill_staff->setEditable(true);
    db_fill_staff->setInsertPolicy(QComboBox::NoInsert);
    db_fill_staff->setMinimumWidth(200);
    cmd_fill = widgets::pictureButton(this, "cmd_fill", QStyle::SP_ArrowDown, QStringLiteral("Fill the marked rows"),
                                      widgets::kGridButtonSize);
    cmd_clear = widgets::pictureButton(this, "cmd_clear", QStyle::SP_DialogResetButton, QStringLiteral("Clear"),
                                       widgets::kGridButtonSize);
    cmd_save = widgets::pictureButton(this, "cmd_save", QStyle::SP_DialogSaveButton, QStringLiteral("Save"),
                                      widgets::kGridButtonSize);

    auto* fill = new QHBoxLayout;
    fill->addWidget(chk_all);
    fill->addSpacing(12);
    fill->addWidget(new QLabel(QStringLiteral("Analyst :")));
    fill->addWidget(db_fill_staff);
    fill->addStretch();
    for (QToolButton* button : {cmd_fill, cmd_clear, cmd_save})
        fill->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    // The stretch gives the grid the height that the panel and the fill row leave over.
    layout->addWidget(fg, 1);
    layout->addLayout(fill);
    setFixedSize(1100, 590); // inside the main window of a 1366x768 display

    // Enter searches in the batch and sample boxes only.
    auto* enterSearches = new widgets::EnterAction([this] { cmd_search_Click(); }, this);
    enterSearches->watch(m_panel->msk_batch_no);
    enterSearches->watch(m_panel->msk_sample_no);

    connect(m_panel->cmd_st_search, &QToolButton::clicked, this, &frmEditChemist::cmd_search_Click);
    // toggled is also emitted when code changes the box, so unticking it in the search or in Clear
    // reaches the model too. Setting the state it already has emits nothing.
    connect(chk_all, &QCheckBox::toggled, m_model, &widgets::MarkedGridModel::setAllMarked);
    connect(cmd_fill, &QToolButton::clicked, this, &frmEditChemist::cmd_fill_Click);
    connect(cmd_clear, &QToolButton::clicked, this, &frmEditChemist::cmd_clear_Click);
    connect(cmd_save, &QToolButton::clicked, this, &frmEditChemist::cmd_save_Click);
    // Clear is the window's cancel button: Esc presses it while it is enabled.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc works wherever the focus is inside this window, but not from other windows.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (cmd_clear->isEnabled())
            cmd_clear->click();
    });
}

void frmEditChemist::Form_Load()
{
    // The buttons start disabled, so they stay off if the loading below fails and until a search
    // finds rows.
    setFillEnabled(false);
    widgets::RunAction(kErrorTitle, [&] {
        db::Database& db = m_state.db();
        TaskLookups lookups(db);
        m_panel->load(lookups, m_state.CurrentStaffName, m_state.CurrentRoleCode,
                      TaskListStatusChoices(m_state.CurrentRoleCode), db.serverNow());
        const ReassignmentLists lists = AnalystReassignment(db).lists();
        setEntries(m_panel->db_ST_staff, lists.staff);
        // Must follow setEntries(), which empties the text. The search thus starts out with the
        // lines of the current user.
        m_panel->db_ST_staff->setEditText(m_state.CurrentStaffName);
        setEntries(m_panel->db_item_maintance, lists.items);
        setEntries(m_panel->db_Method, lists.methods);
        // The filter above offers lists.staff, while the box for Fill and the grid's own editor
        // both offer lists.activeStaff; the two ways of entering an analyst therefore propose the
        // same names.
        setEntries(db_fill_staff, lists.activeStaff);
        QList<widgets::MarkedGridCell> staff;
        for (const LookupEntry& entry : lists.activeStaff)
            staff.append({entry.text, QVariant(entry.id)});
        m_delegate->setStaff(staff);
    });
}

// Reads the right anew on each call, from the role in the application state.
bool frmEditChemist::mayUpdate() const
{
    return !workflow::ToolbarRights::isDenied(
        m_state.CurrentRoleCode,
        workflow::toolbarActionName(2, QStringLiteral("reserve_and_edit"), QStringLiteral("update task")));
}

// Clear is switched together with Fill and Save, so for a role without the right, or with an empty
// grid, Esc does nothing either.
void frmEditChemist::setFillEnabled(bool enabled)
{
    for (QToolButton* button : {cmd_fill, cmd_clear, cmd_save})
        button->setEnabled(enabled && mayUpdate());
}

// Both dates are read before the check is evaluated. With a refused date no query runs and the
// rows stay; the search button is enabled again on either path.
void frmEditChemist::cmd_search_Click()
{
    m_editing->finishEditing();
    m_panel->cmd_st_search->setEnabled(false);
    widgets::FieldCheck check;
    TaskFilterPanel::ReceiveDates dates;
    dates.from = m_panel->fromDate(check);
    dates.to = m_panel->toDate(check);
    if (check.passed()) {
        const TaskFilter filter = m_panel->patternFilter(dates);
        const bool searched = widgets::RunAction(kErrorTitle, [&] {
            const widgets::BusyCursor busy;
            db::Query rows = TaskQuery(m_state.db(), filter).wholeTaskList();
            m_model->setRows(ReassignGrid::rowsOf(m_state.db(), rows));
        });
        // After a failed query the old rows no longer match the filter on the panel, so they are
        // removed, and the row count below then disables the buttons.
        if (!searched)
            m_model->clear();
        // A failed search leaves no rows either, so the message needs both conditions: the query
        // ran and found nothing.
        if (searched && m_model->rowCount() == 0)
            widgets::TellNotFound({QStringLiteral("Result "), QStringLiteral(" Search items not found  "),
                                   widgets::MessageKind::Information});
        setFillEnabled(m_model->rowCount() > 0);
    }
    m_panel->cmd_st_search->setEnabled(true);
    chk_all->setChecked(false);
}

// Writes the chosen analyst into the marked rows of the grid; nothing reaches the database before
// Save. A text that is not in the list is refused before any row changes.
void frmEditChemist::cmd_fill_Click()
{
    if (!mayUpdate())
        return;
    m_editing->finishEditing();
    const QString text = db_fill_staff->currentText();
    // The match ignores case and outer blanks: " smith " finds an entry "Smith", and the rows then
    // take the list's spelling.
    const int entry = text.trimmed().isEmpty() ? -1 : db_fill_staff->findText(text.trimmed(), Qt::MatchFixedString);
    if (!text.trimmed().isEmpty() && entry < 0) {
        widgets::ShowWarning(QStringLiteral("Please select analyst from list "));
        db_fill_staff->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (text.isEmpty())
        return;
    // A box of blanks names nobody: the rows take the blanks, which the save leaves out.
    const QString shown = entry >= 0 ? db_fill_staff->itemText(entry) : text;
    // The id is what Save goes by. A null id marks a row that has a text but no analyst to assign.
    const QVariant staffId = entry >= 0 ? QVariant(db_fill_staff->itemData(entry).toLongLong()) : QVariant();
    for (const int row : m_model->markedRows())
        m_model->setCell(row, ReassignGrid::Analyst, shown, staffId);
}

// Resets the fill box and Check All only; analysts already written into rows stay there.
void frmEditChemist::cmd_clear_Click()
{
    m_editing->finishEditing();
    db_fill_staff->setCurrentIndex(-1);
    db_fill_staff->setEditText(QString());
    chk_all->setChecked(false);
}

void frmEditChemist::cmd_save_Click()
{
    // The toolbar's right, asked again: a role denied it writes nothing.
    if (!mayUpdate())
        return;
    m_editing->finishEditing();
    QList<Reassignment> lines;
    // Only marked rows are considered, so an analyst edited in an unmarked row is not saved.
    for (const int row : m_model->markedRows()) {
        const QVariant staffId = m_model->key(row, ReassignGrid::Analyst);
        if (staffId.isNull())
            continue;
        // The analyst found by the search goes along with the new one, so that the save can tell
        // whether the line has changed since. A row loaded with id 12 and set to 30 sends 12 and
        // 30; a row loaded without an analyst sends no old id.
        const QVariant loaded = m_model->loaded(row, ReassignGrid::Analyst).key;
        lines.append({ReassignGrid::lineOf(*m_model, row), m_model->cell(row, ReassignGrid::SampleId),
                      loaded.isNull() ? std::nullopt : std::optional<qint64>(loaded.toLongLong()),
                      staffId.toLongLong()});
    }
    if (lines.isEmpty()) {
        widgets::tell(
            {QStringLiteral("information"), QStringLiteral("No record to save "), widgets::MessageKind::Warning});
        return;
    }
    // The number counts the lines collected above, which can be fewer than the marked rows.
    if (!widgets::ask({QStringLiteral("Information"),
                       QStringLiteral("Are you sure you want to save  %1 items ").arg(lines.size()),
                       widgets::MessageKind::InformationQuestion}))
        return;
    ReassignmentOutcome outcome;
    // An error leaves every line as it was and the grid as edited.
    if (!widgets::RunAction(kErrorTitle,
                            [&] { outcome = AnalystReassignment(m_state.db()).save(lines, m_state.CurrentStaffId); }))
        return;
    // One save can bring both messages, when some lines were skipped and others stored.
    if (!outcome.changedByOthers.isEmpty())
        widgets::WarnChangedByOthers(outcome.changedByOthers);
    if (outcome.saved > 0)
        widgets::tell({QStringLiteral("Save Result"), QStringLiteral("Save successful                "),
                       widgets::MessageKind::Information});
    // Lives to the end of the function and so spans the search, which reads the analysts afresh;
    // the next save then compares with current values.
    const widgets::ScreenRefresh refresh;
    cmd_search_Click();
}

// A check mark changes only by click, whereas the analyst cell opens its editor however it was
// activated. Other columns do not react.
void frmEditChemist::actOnCell(const QModelIndex& index, bool byClick)
{
    if (!index.isValid())
        return;
    if (index.column() == ReassignGrid::Mark) {
        if (byClick)
            m_model->toggleMark(index.row());
        return;
    }
    if (index.column() == ReassignGrid::Analyst)
        m_editing->editCell(index.row(), index.column());
}

bool frmEditChemist::hasEdits() const
{
    return !m_model->changedRows().isEmpty();
}

// The open editor is finished before the edits are counted, otherwise a name just typed would be
// lost without a question. Ignoring the event keeps the window open.
void frmEditChemist::closeEvent(QCloseEvent* event)
{
    m_editing->finishEditing();
    if (hasEdits() && !widgets::ConfirmDiscardChanges()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace pelmora::tasks::ui
